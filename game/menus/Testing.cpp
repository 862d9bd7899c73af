/*
 * Backs a developer panel whose public actions each check DeveloperMode first and otherwise do
 * nothing. TurnOnTesting counts taps until the buttons show; the remaining actions write straight
 * to PrefStore. Lvl also returns to the menu scene through LvlLoader.
 */
#include "game/menus/Testing.h"

#include "game/run/LvlLoader.h"
#include "game/run/PrefKeys.h"
#include "platform/core/DeveloperMode.h"
#include "platform/media/Text.h"
#include "platform/prefs/PrefStore.h"
#include "platform/world/WorldObject.h"

#include <algorithm>

namespace updraft {

namespace {

// Levels count from 0, so 5 is the sixth.
constexpr int kLastLvl = 5;
constexpr int kStarsCompleted = 5;
constexpr int kMenuScreen = 1;

} // namespace

void Testing::onCreated() {
    registerInstance();
}

// A stored test level outside the six levels reads as the nearest one.
void Testing::onFirstFrame() {
    if (!DeveloperMode::on()) {
        for (WorldObject* btn : btns) {
            setActive(btn, false);
        }
        return;
    }
    lvl = std::clamp(PrefStore::current().getInt(PrefKeys::TestLvlNum), 0, kLastLvl);
    ShowLvl();
}

void Testing::TurnOnTesting() {
    if (!DeveloperMode::on()) {
        return;
    }
    // The seventh tap opens the panel; later taps just activate the buttons again.
    if (++testingCount >= kTapsToOpen) {
        for (WorldObject* btn : btns) {
            setActive(btn, true);
        }
    }
}

void Testing::GemPlus() {
    if (!DeveloperMode::on()) {
        return;
    }
    PrefStore& prefs = PrefStore::current();
    prefs.setInt(PrefKeys::Coins, prefs.getInt(PrefKeys::Coins) + 1000);
    // These two are set, not added to, unlike the diamonds above.
    prefs.setInt(PrefKeys::HSBeaten, 100);
    prefs.setInt(PrefKeys::AdsPoints, 100);
}

void Testing::GemZero() {
    if (DeveloperMode::on()) {
        // Clears the whole store, not only the diamonds.
        PrefStore::current().deleteAll();
    }
}

// Levels before the chosen one get five stars each, so the chosen one is open as far as stars go.
void Testing::Lvl() {
    if (!DeveloperMode::on()) {
        return;
    }
    // Steps forward and wraps: 4 becomes 5, and 5 becomes 0.
    lvl = lvl > kLastLvl - 1 ? 0 : lvl + 1;
    PrefStore& prefs = PrefStore::current();
    prefs.setInt(PrefKeys::TestLvlNum, lvl);
    ShowLvl();
    // Clearing first matters when wrapping from 5 to 0, or the earlier stars would remain.
    for (int level = 0; level <= kLastLvl; ++level) {
        prefs.setInt(PrefKeys::starsLvl(level), 0);
    }
    for (int level = 0; level < lvl; ++level) {
        prefs.setInt(PrefKeys::starsLvl(level), kStarsCompleted);
    }
    LvlLoader::instance->LoadNonGameScenes(kMenuScreen);
}

void Testing::ShowLvl() {
    if (lvlBtnText != nullptr) {
        lvlBtnText->text = "Lvl: " + std::to_string(lvl + 1);
    }
}

} // namespace updraft
