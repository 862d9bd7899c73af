/*
 * Raises achievement counters in the saved preferences, and on the first frame gives the balloon
 * collection its starting count.
 */
#include "game/menus/AchievementManager.h"

#include "game/run/PrefKeys.h"
#include "platform/prefs/PrefStore.h"

namespace updraft {

namespace {

// The style owned from the start is the first balloon collected.
constexpr int kCollectAllBalloons = 16;

} // namespace

void AchievementManager::onCreated() {
    registerInstance();
}

// The count is added only while the counter is zero, so later screens do not add the starting
// balloon again.
void AchievementManager::onFirstFrame() {
    if (PrefStore::current().getInt(PrefKeys::achievementCounter(kCollectAllBalloons)) == 0) {
        SetAchievement(kCollectAllBalloons);
    }
}

// Reads, adds one and writes back: a stored 4 becomes 5. Goals are not looked at here.
void AchievementManager::SetAchievement(int achievementID) {
    PrefStore& prefs = PrefStore::current();
    const std::string& key = PrefKeys::achievementCounter(achievementID);
    prefs.setInt(key, prefs.getInt(key) + 1);
}

void countAchievement(int achievementID) {
    AchievementManager::instance->SetAchievement(achievementID);
}

} // namespace updraft
