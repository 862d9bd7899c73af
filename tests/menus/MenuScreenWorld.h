/*
 * Gives the menu tests a small menu screen built in code, running on headless services and an
 * in-memory preference store. The constructor installs the store and services for the whole
 * process and registers a screen loader; start() loads screen 1, which calls build, and runs the
 * first frame. Tests then act through the accessors, advance time with frames, seconds or back,
 * and read the scene, prefs, loads or host->calls. Clock, store and services are global state that
 * the constructor and destructor reset, so two of these worlds must not be alive at the same time.
 */
#pragma once

#include "game/menus/AchievementManager.h"
#include "game/menus/BonusTextSwitch.h"
#include "game/menus/LevelSelector.h"
#include "game/menus/LvlTexts.h"
#include "game/menus/MenuManager.h"
#include "game/menus/PreviewController.h"
#include "game/menus/UpgradeBtn.h"
#include "game/run/Fader.h"
#include "game/run/LvlLoader.h"
#include "game/run/PrefKeys.h"
#include "game/services/AdsManager.h"
#include "platform/media/Animator.h"
#include "platform/media/Button.h"
#include "platform/media/Image.h"
#include "platform/media/ParticleEffect.h"
#include "platform/media/SoundSource.h"
#include "platform/media/Text.h"
#include "platform/prefs/MemoryPrefStore.h"
#include "platform/services/HeadlessHost.h"
#include "platform/services/LocalAds.h"
#include "platform/services/Services.h"
#include "platform/world/Input.h"
#include "platform/world/Time.h"
#include "platform/world/World.h"
#include "platform/world/WorldObject.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace updraft::test {

// A headless host that also keeps the order of the calls that end the app.
class OrderedHost : public HeadlessHost {
public:
    void moveToBackground() override {
        // Recorded first and then passed on, so whatever the base class does for the call still
        // happens.
        calls.push_back("background");
        HeadlessHost::moveToBackground();
    }
    void quit() override {
        calls.push_back("quit");
        HeadlessHost::quit();
    }
    std::vector<std::string> calls;
};

// The menu screen in miniature, built anew by the screen loader for every load of screen 1 (any other
// index is an empty screen): the menu with its achievement counter, its eight main buttons, the level panel,
// the style shop, the upgrades panel with its four buttons, settings, dialogs, the consent dialog of the ads
// manager and a loader. Prices and needs are small numbers that the tests name.
class MenuScreenWorld {
public:
    // A fixed step makes each wait an exact number of frames, on any machine.
    static constexpr float kDt = 1.0f / 60.0f;
    // allBtns in their order.
    enum Btn { Levels, Styles, Play, Upgrades, Settings, Achievements, Tutorial, Exit, kBtns };
    // The order gives the index for upgrade(n), so upgrade(0) is the engine. Each key also serves
    // as the name of its button's object.
    static constexpr const char* kUpgradeKeys[] = {PrefKeys::EngineLvl, PrefKeys::ShieldTime,
                                                   PrefKeys::ThornsEndurance, PrefKeys::CompanionRecoverTime};

    MenuScreenWorld() {
        Time::reset();
        PrefStore::setCurrent(&prefs);
        Services::reset();
        auto localAds = std::make_unique<LocalAds>(":memory:", 0.0f);
        // Taken before the pointer is moved into the service set, which owns the object from then
        // on. The same goes for host.
        ads = localAds.get();
        auto headless = std::make_unique<OrderedHost>();
        host = headless.get();
        ServiceSet set;
        set.ads = std::move(localAds);
        set.host = std::move(headless);
        set.completeWithDefaults();
        Services::install(std::move(set));
        // The lambda holds `this`, and build also fills members of this object, so the world must
        // stay where it was created.
        world.setScreenLoader([this](World& w, int index) {
            // Loads of the empty screens are recorded as well, so tests can check the full order
            // of screen changes.
            loads.push_back(index);
            if (index == 1) {
                build(w);
            }
            return true;
        });
    }
    ~MenuScreenWorld() {
        // This body runs before the members are destroyed, so the global store pointer is cleared
        // while prefs still exists. After the reset, ads and host must no longer be used.
        Services::reset();
        PrefStore::setCurrent(nullptr);
        Time::reset();
    }
    // A copy would leave the global store pointer and the loader's `this` pointing at the first
    // object.
    MenuScreenWorld(const MenuScreenWorld&) = delete;
    MenuScreenWorld& operator=(const MenuScreenWorld&) = delete;

    // The menu as at app start, after its first frame, with the consent already given unless asked.
    void start(bool consentGiven = true) {
        if (consentGiven) {
            // Recorded before the load, so the consent dialog does not open and block the buttons.
            // The argument is the answer given, and a refusal also counts as answered.
            ads->recordConsent(false);
        }
        world.loadScreenNow(1);
        frames(1);
    }
    void frames(int n, InputFrame input = {}) {
        for (int i = 0; i < n; ++i) {
            // Services go first, so the outcome of an ad reaches the game before the world's frame
            // in the same step. The one input is repeated in all n frames.
            Services::update(kDt);
            world.frame(kDt, input);
        }
    }
    // Rounds, because a cast alone can lose a frame: 1.05f * 60.0f comes out just under 63 and
    // would be cut to 62.
    void seconds(float s) { frames(static_cast<int>(std::lround(s * 60.0f))); }
    void back() {
        InputFrame input;
        // Set for a single frame, as one press of the key would be.
        input.backWentDown = true;
        frames(1, input);
    }

    // Looked up on each call, so after a reload these reach the new screen's components. They need
    // a loaded menu, so start() has to come first.
    MenuManager& menu() const { return *MenuManager::instance; }
    LevelSelector& selector() const { return *LevelSelector::instance; }
    PreviewController& shop() const { return *PreviewController::instance; }
    UpgradeBtn& upgrade(int n) const { return *upgrades[static_cast<size_t>(n)]; }
    Button& btn(Btn b) const { return *menu().allBtns[b]; }
    bool interactable(Btn b) const { return btn(b).interactable; }
    bool shown(const char* path) const {
        WorldObject* o = world.find(path);
        // A missing object counts as not shown, and an object inside a closed panel does too,
        // whatever its own switch says.
        return o != nullptr && o->activeInHierarchy();
    }
    // The object and its Text must both exist; unlike shown, this has no answer for a wrong path.
    std::string text(const char* path) const { return world.find(path)->getComponent<Text>()->text; }
    std::vector<bool> allInteractable() const {
        std::vector<bool> out;
        for (Button* b : menu().allBtns) {
            out.push_back(b->interactable);
        }
        return out;
    }
    int shownStars() const {
        int n = 0;
        for (WorldObject* star : selector().starImages) {
            // Counts each star's own switch, so the number can still be read after the level panel
            // has closed.
            n += star->activeSelf() ? 1 : 0;
        }
        return n;
    }

    // Declared before world and therefore destroyed after it.
    MemoryPrefStore prefs;
    World world;
    // Owned by the installed services, like host below.
    LocalAds* ads = nullptr;
    OrderedHost* host = nullptr;
    std::vector<int> loads;
    // Points into the current screen and is filled again by each build.
    std::vector<UpgradeBtn*> upgrades;

private:
    static WorldObject* object(World& w, const char* name, WorldObject* parent, bool active = true) {
        WorldObject* o = w.createObject(name, parent);
        o->setActive(active);
        return o;
    }
    static Button* button(World& w, const char* name, WorldObject* parent) {
        return object(w, name, parent)->addComponent<Button>();
    }
    static Text* label(World& w, const char* name, WorldObject* parent, bool active = true) {
        return object(w, name, parent, active)->addComponent<Text>();
    }

    void build(World& w) {
        // After a reload the old entries belong to the previous screen, and without this
        // upgrade(0) would still return one of them.
        upgrades.clear();
        WorldObject* root = object(w, "Menu", nullptr);
        auto* menu = root->addComponent<MenuManager>();
        root->addComponent<AchievementManager>();
        // A curtain with no clouds and no animation: it only says that a screen change is under way.
        object(w, "Curtain", nullptr)->addComponent<Fader>();
        WorldObject* main = object(w, "Main", root);
        // Must keep the order of Btn, because btn() and the tests index allBtns by it.
        const char* names[] = {"Levels",   "Styles",       "Play",     "Upgrades",
                               "Settings", "Achievements", "Tutorial", "Exit"};
        for (const char* name : names) {
            menu->allBtns.push_back(button(w, name, main));
        }
        menu->mainBtns = main;
        // Found by path, so the main buttons have to be made before this line.
        menu->tutorialBtn = w.find("/Menu/Main/Tutorial");
        menu->hightScoreText = label(w, "Best", root);
        menu->coins = label(w, "Coins", root);
        menu->gpsBtns = object(w, "Gps", root);
        menu->settingsBtns = object(w, "SettingsPanel", root, false);
        menu->exitMenu = object(w, "ExitDialog", root, false);
        menu->resetMenu = object(w, "ResetDialog", root, false);
        menu->privacyMenu = object(w, "PrivacyDialog", root, false);
        menu->offScreen = object(w, "OffScreen", root, false);
        menu->offScreen->addComponent<Image>();
        for (int n = 0; n < 6; ++n) {
            // The red part grows by 0.1 per level, so a test can tell which level's colour was
            // used: level 3 has 0.3.
            menu->colors.push_back({0.1f * static_cast<float>(n), 0.0f, 0.0f, 1.0f});
        }
        menu->lvlsBtns = buildLevels(w, root);
        menu->styleBtns = buildStyles(w, root, main);
        menu->performanceBtns = buildUpgrades(w, root);
        object(w, "Loader", nullptr)->addComponent<LvlLoader>();
        auto* adsManager = object(w, "Ads", nullptr)->addComponent<AdsManager>();
        adsManager->adsSettingsMenu = object(w, "Consent", root, false);
    }

    WorldObject* buildLevels(World& w, WorldObject* root) {
        WorldObject* panel = object(w, "LevelPanel", root, false);
        // Placed on the menu's root and not on the panel, which starts inactive; the selector is
        // therefore active while the panel is closed.
        auto* selector = root->addComponent<LevelSelector>();
        selector->lvls = object(w, "Strip", panel);
        for (int n = 0; n < 6; ++n) {
            WorldObject* card = object(w, ("Card" + std::to_string(n)).c_str(), selector->lvls);
            selector->lvlsGO.push_back(card);
            selector->lvlsContentGO.push_back(object(w, "Content", card));
            // Cards lie 100 units apart and the strip moves left to reach later ones. With the
            // speed of 1000 below, one card takes a tenth of a second, or six frames.
            selector->positions.push_back({-100.0f * static_cast<float>(n), 0.0f, 0.0f});
        }
        selector->speed = 1000.0f;
        selector->allStars = object(w, "Stars", panel);
        for (int n = 0; n < 5; ++n) {
            selector->starImages.push_back(
                object(w, ("Star" + std::to_string(n)).c_str(), selector->allStars));
        }
        selector->okBtn = button(w, "Ok", panel);
        selector->requiredLvlInfo = object(w, "Required", panel, false);
        selector->requiredLvlInfoText = label(w, "Line", selector->requiredLvlInfo);
        WorldObject* rewards = object(w, "Rewards", panel);
        auto* lvlTexts = rewards->addComponent<LvlTexts>();
        lvlTexts->anim = rewards->addComponent<Animator>();
        AnimatorState state;
        // The one state of this animator; the reward text test expects it to be the current one.
        state.name = "LvlTexts";
        state.length = 0.5f;
        lvlTexts->anim->states.push_back(state);
        lvlTexts->text01 = label(w, "Line1", rewards);
        lvlTexts->text02 = label(w, "Line2", rewards);
        return panel;
    }

    WorldObject* buildStyles(World& w, WorldObject* root, WorldObject* main) {
        WorldObject* panel = object(w, "StylePanel", root, false);
        // On the root for the same reason as the level selector: the shop's panel starts closed.
        auto* shop = root->addComponent<PreviewController>();
        shop->mainBtns = main;
        shop->styleBtns = panel;
        shop->previewTransform = object(w, "Strip", panel);
        for (int n = 0; n < 10; ++n) {
            shop->positions.push_back({-1000.0f * static_cast<float>(n), 0.0f, 0.0f});
        }
        // A style has a need in at most one of these three tables: coins for 1 to 3, a high score
        // for 4 to 6, ads points for 7 to 9. Style 0 needs nothing.
        shop->prices = {0, 10, 20, 30, 0, 0, 0, 0, 0, 0};
        shop->highscoresNeededTOUnlock = {0, 0, 0, 0, 1, 2, 3, 0, 0, 0};
        shop->AdsPointsNeededToUnlock = {0, 0, 0, 0, 0, 0, 0, 2, 3, 4};
        shop->purchBtn = object(w, "Unlock", panel);
        // A child of the unlock button's object, so it disappears along with it.
        shop->adsBtn = object(w, "Video", shop->purchBtn);
        shop->okBtn = button(w, "Ok", panel);
        shop->priceText = label(w, "Caption", panel);
        shop->priceValueText = label(w, "Value", panel);
        shop->engines = {object(w, "Engine0", shop->previewTransform),
                         object(w, "Engine1", shop->previewTransform)};
        // Under the root, so the message does not depend on the style panel being open.
        shop->notEnouchGO = object(w, "Message", root, false);
        shop->notEnouchText = label(w, "Line", shop->notEnouchGO);
        shop->balloonColorRends = {object(w, "Colour", shop->previewTransform)->addComponent<Image>()};
        for (int n = 0; n < 6; ++n) {
            // The name carries the level, so a test can read the chosen colour from the sprite:
            // level 4 gives "look4".
            shop->balloonColorsSprites.push_back({"look" + std::to_string(n)});
            const float c = 0.1f * static_cast<float>(n);
            // Start and end colour of one level's flame. Both share the red value of the level,
            // while green rises and alpha falls to 0.
            shop->colors.push_back({{c, 0.0f, 0.0f, 1.0f}, {c, 1.0f, 0.0f, 0.0f}});
        }
        // Pointers to the ten lists, so that one loop can give each of them its five flames.
        std::vector<ParticleEffect*>* flames[] = {
            &shop->engine01, &shop->engine02, &shop->engine03, &shop->engine04, &shop->engine05,
            &shop->engine06, &shop->engine07, &shop->engine08, &shop->engine09, &shop->engine10};
        for (auto* array : flames) {
            for (int n = 0; n < 5; ++n) {
                array->push_back(object(w, "Flame", shop->previewTransform)->addComponent<ParticleEffect>());
            }
        }
        WorldObject* bonus = object(w, "Bonus", panel);
        shop->bonusTextSwitch = bonus->addComponent<BonusTextSwitch>();
        shop->bonusTextSwitch->bonusText = object(w, "Text", bonus, false);
        shop->buyVfx = object(w, "BuyVfx", panel)->addComponent<ParticleEffect>();
        // Opening the panel must not set off the effect that belongs to a purchase.
        shop->buyVfx->playOnActivate = false;
        shop->buySfx = object(w, "BuySfx", root)->addComponent<SoundSource>();
        return panel;
    }

    WorldObject* buildUpgrades(World& w, WorldObject* root) {
        WorldObject* panel = object(w, "UpgradePanel", root, false);
        for (const char* key : kUpgradeKeys) {
            WorldObject* b = object(w, key, panel);
            b->addComponent<Button>();
            auto* up = b->addComponent<UpgradeBtn>();
            // Tells the button which saved value it raises.
            up->upgradedValue = key;
            // Eight prices, matching the eight level pips made below. They are small and all
            // different, so the coins spent show which level was bought.
            up->prices = {1, 2, 3, 4, 5, 6, 7, 8};
            up->sprites = {{"pip-empty"}, {"pip-full"}};
            for (int n = 0; n < 8; ++n) {
                up->lvls.push_back(object(w, "Pip", b)->addComponent<Image>());
            }
            up->priceText = label(w, "Price", b);
            up->timeText = label(w, "Value", b);
            up->onLock = object(w, "Locked", b);
            up->onUnlock = object(w, "Unlocked", b);
            // Added in the order of kUpgradeKeys, which upgrade(n) relies on.
            upgrades.push_back(up);
        }
        return panel;
    }
};

} // namespace updraft::test
