/*
 * Describes the service components to the registry, tying each class, field and operation to a
 * name string. One helper per larger class builds its entry, and the public function at the end
 * runs them all. The strings are separate from the C++ identifiers, so renaming a member in code
 * leaves its registered name as it was.
 */
#include "game/services/ServicesComponents.h"

#include "game/services/AdsInGameMenu.h"
#include "game/services/AdsManager.h"
#include "game/services/GPS_Manager.h"
#include "game/services/RateEventsIncreaser.h"
#include "platform/data/Registry.h"

namespace updraft {

namespace {

void registerAdsManager(Registry& r) {
    using A = AdsManager;
    r.add<A>("AdsManager")
        .field("rewardNumber", &A::rewardNumber)
        .field("adsSettingsMenu", &A::adsSettingsMenu)
        .op("SetReward", &A::SetReward)
        .op("ShowRewarded", &A::ShowRewarded)
        .op("CompleteMethod", &A::CompleteMethod)
        .op("ShowAdsSettings", &A::ShowAdsSettings)
        .op("SetPesonalizedAds", &A::SetPesonalizedAds);
}

void registerAdsInGameMenu(Registry& r) {
    using M = AdsInGameMenu;
    r.add<M>("AdsInGameMenu")
        .needs("BalloonCollisions")
        .needs("ScoreManager")
        .field("adsMenuGO", &M::adsMenuGO)
        .field("saveBalloonBtn", &M::saveBalloonBtn)
        .field("doubleGemsBtn", &M::doubleGemsBtn)
        .op("TurnOnAdsMenu", &M::TurnOnAdsMenu)
        .op("TurnOffAdsMenu", &M::TurnOffAdsMenu);
}

// loggedIn is static and has no pointer-to-member of the field kind, so it is registered through
// this reader, which ignores the manager it is given.
Value readLoggedIn(const GPS_Manager& /*manager*/) {
    return Value::of(GPS_Manager::loggedIn);
}

void registerGpsManager(Registry& r) {
    using G = GPS_Manager;
    r.add<G>("GPS_Manager")
        .computed("loggedIn", &readLoggedIn)
        .op("SubmitLeaderboard", &G::SubmitLeaderboard)
        .op("SubmitAchievement", &G::SubmitAchievement)
        .op("ShowAchievementUI", &G::ShowAchievementUI)
        .op("ShowLeaderboardUI", &G::ShowLeaderboardUI);
}

} // namespace

void registerServicesComponents(Registry& registry) {
    registerAdsManager(registry);
    registerAdsInGameMenu(registry);
    registerGpsManager(registry);
    // This class has no fields or operations of its own, so its name is all there is to register.
    registry.add<RateEventsIncreaser>("RateEventsIncreaser");
}

} // namespace updraft
