/*
 * Passes scores, achievements and screen requests on to the platform's game services. A newly
 * created manager first removes the older one and takes its place as the instance; its first frame
 * then asks for sign-in if that has not happened yet.
 */
#include "game/services/GPS_Manager.h"

#include "game/services/GameServicesIds.h"
#include "platform/services/GameServices.h"
#include "platform/services/Services.h"
#include "platform/world/World.h"
#include "platform/world/WorldObject.h"

namespace updraft {

void GPS_Manager::onCreated() {
    if (instance != nullptr && instance != this) {
        world().destroy(&instance->object());
    }
    registerInstance();
    object().keepAcrossLoads();
}

// A failed sign-in is not retried before the app starts again.
void GPS_Manager::onFirstFrame() {
    // The flag is static, so a copy that replaces an older manager does not sign in again.
    if (!loggedIn) {
        Services::gameServices().signIn();
        loggedIn = true;
    }
}

void GPS_Manager::SubmitLeaderboard(std::int64_t score) {
    Services::gameServices().submitScore(GameServicesIds::current().leaderboard, score);
}

void GPS_Manager::SubmitAchievement(int achievementNumber) {
    // A number outside the achievements is dropped here, as it would index past the array.
    if (!Achievements::validIndex(achievementNumber)) {
        return;
    }
    Services::gameServices().unlockAchievement(
        GameServicesIds::current().achievements[static_cast<std::size_t>(achievementNumber)]);
}

void GPS_Manager::ShowAchievementUI() {
    Services::gameServices().showAchievements();
}

void GPS_Manager::ShowLeaderboardUI() {
    Services::gameServices().showLeaderboards();
}

} // namespace updraft
