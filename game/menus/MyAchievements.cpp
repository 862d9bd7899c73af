/*
 * Shows each achievement's state and pays its reward, with PrefStore holding both the claimed
 * flags and the sum waiting in DoubleGems. AchievementRefresh redraws the entries through
 * ShowEntry on the first frame and again after a successful claim. The lists run in parallel: one
 * index picks the button, text, animator, goal and reward of the same achievement.
 */
#include "game/menus/MyAchievements.h"

#include "game/menus/Achievements.h"
#include "game/run/LvlLoader.h"
#include "game/run/PrefKeys.h"
#include "platform/media/Animator.h"
#include "platform/media/Button.h"
#include "platform/media/Text.h"
#include "platform/prefs/PrefStore.h"
#include "platform/world/Input.h"

#include <algorithm>

namespace updraft {

namespace {

constexpr int kMenuScreen = 1;

template <class T>
bool allSet(const std::vector<T*>& list) {
    // The list must have exactly kCount entries and no null among them; a single empty slot fails
    // it.
    return list.size() == Achievements::kCount && std::find(list.begin(), list.end(), nullptr) == list.end();
}

void enableAnim(Animator* anim, bool enabled) {
    if (anim != nullptr) {
        anim->setEnabled(enabled);
    }
}

} // namespace

void MyAchievements::checkLoaded(std::vector<std::string>& problems) const {
    if (!allSet(buttons) || !allSet(texts) || !allSet(anims)) {
        problems.push_back("buttons, texts and anims need one entry for each of the 18 achievements");
    }
    if (!Achievements::goalsMatch(goals)) {
        problems.push_back(Achievements::goalsProblem());
    }
    if (rewards.size() != Achievements::kCount) {
        problems.push_back("rewards needs one diamond reward for each of the 18 achievements");
    }
}

void MyAchievements::onCreated() {
    registerInstance();
}

void MyAchievements::onFirstFrame() {
    AchievementRefresh();
}

void MyAchievements::onFrame() {
    if (Input::backDown()) {
        LvlLoader::instance->LoadNonGameScenes(kMenuScreen);
    }
}

// Pays only a reached achievement not claimed before, whoever asks: a reward is paid once.
void MyAchievements::ClaimReward(int btnNum) {
    const auto n = static_cast<size_t>(btnNum);
    // The sign is tested on btnNum because a negative number cast to size_t becomes huge. The
    // range tests come before goals[n], which relies on them.
    if (btnNum < 0 || n >= rewards.size() || n >= goals.size() || Achievements::claimed(btnNum) ||
        Achievements::counter(btnNum) < goals[n]) {
        return;
    }
    PrefStore& prefs = PrefStore::current();
    // Adds to what is already waiting, so two claims of 50 and 30 leave 80.
    prefs.setInt(PrefKeys::DoubleGems, prefs.getInt(PrefKeys::DoubleGems) + rewards[n]);
    // This flag makes a second click return early above.
    prefs.setInt(PrefKeys::achievementClaimed(btnNum), 1);
    if (n < anims.size()) {
        enableAnim(anims[n], false);
    }
    AchievementRefresh();
}

void MyAchievements::AchievementRefresh() {
    // Stops at the shortest list, so the indexing in ShowEntry stays in range; anims may be
    // shorter and is tested separately.
    const size_t shown = std::min({buttons.size(), texts.size(), goals.size(), rewards.size()});
    for (size_t i = 0; i < shown; ++i) {
        ShowEntry(static_cast<int>(i));
    }
}

void MyAchievements::ShowEntry(int i) {
    const auto n = static_cast<size_t>(i);
    currentCount = Achievements::counter(i);
    Button* button = buttons[n];
    Text* text = texts[n];
    if (Achievements::claimed(i)) {
        text->size = kClaimedTextSize;
        text->text = "Claimed";
        button->interactable = false;
    } else if (currentCount >= goals[n]) {
        button->interactable = true;
        text->text = std::to_string(rewards[n]);
        if (n < anims.size()) {
            enableAnim(anims[n], true);
        }
    } else {
        button->interactable = false;
        text->text = std::to_string(currentCount) + " / " + std::to_string(goals[n]);
    }
}

} // namespace updraft
