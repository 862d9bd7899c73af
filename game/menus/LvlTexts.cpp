/*
 * Shows the reward line of the browsed level and replays its animation with each change.
 * LevelSelector pushes a new level through ChangeTexts, while activation and the first frame fetch
 * the browsed level themselves. A player with no achieved level gets blank texts on the first
 * frame instead.
 */
#include "game/menus/LvlTexts.h"

#include "game/menus/LevelSelector.h"
#include "game/menus/MenuHelpers.h"
#include "game/run/PrefKeys.h"
#include "platform/media/Animator.h"
#include "platform/media/Text.h"
#include "platform/prefs/PrefStore.h"

namespace updraft {

namespace {

constexpr size_t kLevels = 6;
constexpr const char* kChangeState = "LvlTexts";

// Switched on during a load, the texts may come before the selector has registered.
int browsedLevel() {
    return LevelSelector::instance != nullptr ? LevelSelector::instance->posNum : 0;
}

} // namespace

void LvlTexts::onCreated() {
    registerInstance();
}

void LvlTexts::checkLoaded(std::vector<std::string>& problems) const {
    checkLength(currentRewards, kLevels, "currentRewards (one line per level)", problems);
    if (anim == nullptr || text01 == nullptr || text02 == nullptr) {
        problems.push_back("anim, text01 and text02 are required");
    }
}

void LvlTexts::onActivated() {
    ChangeTexts(browsedLevel());
}

void LvlTexts::onFirstFrame() {
    PrefStore& prefs = PrefStore::current();
    if (prefs.hasKey(PrefKeys::AchievedLevel) && prefs.getInt(PrefKeys::AchievedLevel) != 0) {
        ChangeTexts(browsedLevel());
    } else {
        // Storing 1 sends later first frames down the other branch until the value is reset.
        prefs.setInt(PrefKeys::AchievedLevel, 1);
        ClearTexts();
    }
}

void LvlTexts::ChangeTexts(int posNum) {
    if (anim != nullptr) {
        anim->Play(kChangeState);
    }
    if (text01 != nullptr) {
        // An index past the table reads the last line: 8 with six entries gives entry 5.
        text01->text = currentRewards[nearestIndex(posNum, currentRewards.size())];
    }
    if (text02 != nullptr) {
        text02->text.clear();
    }
}

void LvlTexts::ClearTexts() {
    if (text01 != nullptr) {
        text01->text.clear();
    }
    if (text02 != nullptr) {
        text02->text.clear();
    }
}

} // namespace updraft
