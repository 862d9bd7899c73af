#include "game/services/ServicesComponents.h"

#include "game/services/AdsInGameMenu.h"
#include "game/services/AdsManager.h"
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
        .field("adsMenuGO", &M::adsMenuGO)
        .field("saveBalloonBtn", &M::saveBalloonBtn)
        .field("doubleGemsBtn", &M::doubleGemsBtn)
        .op("TurnOnAdsMenu", &M::TurnOnAdsMenu)
        .op("TurnOffAdsMenu", &M::TurnOffAdsMenu);
}

} // namespace

void registerServicesComponents(Registry& registry) {
    registerAdsManager(registry);
    registerAdsInGameMenu(registry);
}

} // namespace updraft
