/*
 * Counts the achievements that are reached but unclaimed, reports them to the game services and
 * shows the count on the badge. The scan runs on activation and again on the first frame, and
 * starts from zero each time, so repeated scans do not add up.
 */
#include "game/menus/AchievementBtn.h"

#include "game/services/GPS_Manager.h"
#include "platform/media/Text.h"
#include "platform/world/WorldObject.h"

#include <algorithm>

namespace updraft {

void AchievementBtn::onCreated() {
    registerInstance();
}

void AchievementBtn::checkLoaded(std::vector<std::string>& problems) const {
    if (!Achievements::goalsMatch(goals)) {
        problems.push_back(Achievements::goalsProblem());
    }
    if (text == nullptr || textGO == nullptr) {
        problems.push_back("text and textGO (the badge) are required");
    }
}

// During activation the services' manager may not be set yet; the scan is then left to
// onFirstFrame, which runs it without this condition.
void AchievementBtn::onActivated() {
    if (GPS_Manager::instance != nullptr) {
        LookingForAchievedAchievements();
    }
}

void AchievementBtn::onFirstFrame() {
    LookingForAchievedAchievements();
}

// A reached achievement is reported on every visit until it is claimed; the platform ignores repeats.
void AchievementBtn::LookingForAchievedAchievements() {
    achievedAchievements = 0;
    for (int i = 0; i < static_cast<int>(goals.size()); ++i) {
        currentCount = Achievements::counter(i);
        // A counter past its goal still qualifies: 31 against a goal of 30 counts until the claim
        // flag is set.
        if (currentCount >= goals[static_cast<size_t>(i)] && !Achievements::claimed(i)) {
            if (GPS_Manager::instance != nullptr) {
                GPS_Manager::instance->SubmitAchievement(i);
            }
            ++achievedAchievements;
        }
    }
    if (achievedAchievements > 0) {
        setActive(textGO, true);
        if (text != nullptr) {
            text->text = std::to_string(achievedAchievements);
        }
    }
}

} // namespace updraft
