#include "game/menus/BgSelectorAchiev.h"

#include "game/run/Fader.h"
#include "game/run/PrefKeys.h"
#include "platform/prefs/PrefStore.h"
#include "platform/world/WorldObject.h"

#include <algorithm>

namespace updraft {

namespace {

constexpr size_t kLevels = 6;
// Before the tutorial has been entered the list shows the third theme.
constexpr int kFirstStartTheme = 2;

bool sixLayers(const std::vector<WorldObject*>& layers) {
    return layers.size() == kLevels && std::find(layers.begin(), layers.end(), nullptr) == layers.end();
}

void show(const std::vector<WorldObject*>& layers, int n) {
    if (n >= 0 && static_cast<size_t>(n) < layers.size()) {
        setActive(layers[static_cast<size_t>(n)], true);
    }
}

} // namespace

void BgSelectorAchiev::checkLoaded(std::vector<std::string>& problems) const {
    if (!sixLayers(lvls01) || !sixLayers(lvls02)) {
        problems.push_back("lvls01 and lvls02 need one backdrop layer for each of the six levels");
    }
}

void BgSelectorAchiev::onCreated() {
    registerInstance();
}

// A stored level outside the six themes shows the nearest one.
void BgSelectorAchiev::onFirstFrame() {
    PrefStore& prefs = PrefStore::current();
    posNum = prefs.hasKey(PrefKeys::FirstStart) ? prefs.getInt(PrefKeys::Lvl) : kFirstStartTheme;
    posNum = std::clamp(posNum, 0, static_cast<int>(kLevels) - 1);
    Fader::instance->FaderColorSet();
    show(lvls01, posNum);
    show(lvls02, posNum);
}

} // namespace updraft
