/*
 * Describes five menu components to the registry under string names, with their fields, computed
 * values and callable operations. Each has its own file-local function, and
 * registerWidgetComponents is the single entry point that calls them in turn.
 */
#include "game/menus/WidgetComponents.h"

#include "game/menus/GemAds.h"
#include "game/menus/MenuNonStaticBgPosX.h"
#include "game/menus/MoreBtn.h"
#include "game/menus/Testing.h"
#include "game/menus/UIGemMenu.h"
#include "platform/data/Registry.h"
#include "platform/media/Text.h"

namespace updraft {

namespace {

void registerUIGemMenu(Registry& r) {
    using U = UIGemMenu;
    // GemRew ends by calling MenuManager::instance without a null check, so a payout cannot finish
    // in a menu that has no MenuManager.
    r.add<U>("UIGemMenu")
        .needs("MenuManager")
        .field("text", &U::text)
        .field("countingSpeed", &U::countingSpeed)
        .field("g", &U::g);
}

// The owed amount belongs to the GemAds class and not to one object, hence the unused parameter
// and the computed entry in place of a field.
Value readOwed(const GemAds& /*diamond*/) {
    return Value::of(GemAds::owed());
}

void registerGemAds(Registry& r) {
    r.add<GemAds>("GemAds")
        .needs("MenuManager")
        .field("middlePos", &GemAds::middlePos)
        .computed("owed", &readOwed);
}

void registerMoreBtn(Registry& r) {
    using M = MoreBtn;
    r.add<M>("MoreBtn")
        .field("btns", &M::btns)
        .field("on", &M::on)
        .op("OpenSite", &M::OpenSite)
        .op("BtnsOn", &M::BtnsOn)
        .op("BtnsOff", &M::BtnsOff);
}

void registerMenuNonStaticBgPosX(Registry& r) {
    r.add<MenuNonStaticBgPosX>("MenuNonStaticBgPosX").field("staticPart", &MenuNonStaticBgPosX::staticPart);
}

void registerTesting(Registry& r) {
    using T = Testing;
    r.add<T>("Testing")
        .needs("LvlLoader")
        .field("lvl", &T::lvl)
        .field("lvlBtnText", &T::lvlBtnText)
        .field("btns", &T::btns)
        .field("testingCount", &T::testingCount)
        .op("TurnOnTesting", &T::TurnOnTesting)
        .op("GemPlus", &T::GemPlus)
        .op("GemZero", &T::GemZero)
        .op("Lvl", &T::Lvl);
}

} // namespace

// The functions above are visible in this file alone, so a new one takes effect once it is called
// from here.
void registerWidgetComponents(Registry& registry) {
    registerUIGemMenu(registry);
    registerGemAds(registry);
    registerMoreBtn(registry);
    registerMenuNonStaticBgPosX(registry);
    registerTesting(registry);
}

} // namespace updraft
