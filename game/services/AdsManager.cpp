#include "game/services/AdsManager.h"

#include "game/menus/MenuManager.h"
#include "game/menus/PreviewController.h"
#include "game/player/BalloonCollisions.h"
#include "game/run/ScoreManager.h"
#include "platform/services/AdsService.h"
#include "platform/services/Services.h"
#include "platform/world/World.h"
#include "platform/world/WorldObject.h"

namespace updraft {

namespace {

constexpr int kMenuScreen = 1;
constexpr int kRewardMenuDiamonds = 1;
constexpr int kRewardContinue = 2;
constexpr int kRewardDoubleGems = 3;
constexpr int kRewardAdPoint = 4;

// The outcome goes to whichever manager is live when it arrives, so a manager replaced meanwhile is
// never called.
void deliverOutcome(bool completed, std::string advertiser) {
    if (AdsManager::instance != nullptr) {
        AdsManager::instance->CompleteMethod(completed, advertiser);
    }
}

} // namespace

void AdsManager::onCreated() {
    if (instance != nullptr && instance != this) {
        world().destroy(&instance->object());
    }
    registerInstance();
    object().keepAcrossLoads();
}

void AdsManager::onFirstFrame() {
    AdsService& ads = Services::ads();
    if (ads.consentRecorded()) {
        ads.initialize();
    } else if (world().screen() == kMenuScreen) {
        ShowAdsSettings();
    }
}

void AdsManager::SetReward(int rewNum) {
    rewardNumber = rewNum;
}

void AdsManager::ShowRewarded() {
    AdsService& ads = Services::ads();
    if (ads.rewardedReady()) {
        ads.showRewarded(&deliverOutcome);
    }
}

// The advertiser's name is not needed: every network's video earns the same reward.
void AdsManager::CompleteMethod(bool completed, const std::string& /*advertiser*/) {
    if (completed) {
        GiveReward();
    } else {
        RefuseReward();
    }
}

// Each reward goes to the component of the screen that hands it out.
void AdsManager::GiveReward() {
    if (rewardNumber == kRewardMenuDiamonds && MenuManager::instance != nullptr) {
        MenuManager::instance->AddCoinsAds();
    } else if (rewardNumber == kRewardContinue && BalloonCollisions::instance != nullptr) {
        BalloonCollisions::instance->Recover();
    } else if (rewardNumber == kRewardDoubleGems && ScoreManager::instance != nullptr) {
        ScoreManager::instance->DoubleGems();
    } else if (rewardNumber == kRewardAdPoint && PreviewController::instance != nullptr) {
        PreviewController::instance->AddAdPoints();
    }
}

// Only the in-run rewards react to a video closed early: the run ends.
void AdsManager::RefuseReward() {
    bool inRun = rewardNumber == kRewardContinue || rewardNumber == kRewardDoubleGems;
    if (inRun && BalloonCollisions::instance != nullptr) {
        BalloonCollisions::instance->Death();
    }
}

void AdsManager::ShowAdsSettings() {
    setActive(adsSettingsMenu, true);
    if (MenuManager::instance != nullptr) {
        MenuManager::instance->RateDisableBtns(true);
    }
}

void AdsManager::SetPesonalizedAds(bool personalizedAds) {
    AdsService& ads = Services::ads();
    ads.recordConsent(personalizedAds);
    ads.initialize();
    MenuManager* menu = MenuManager::instance;
    if (menu != nullptr) {
        menu->RateDisableBtns(false);
    }
    setActive(adsSettingsMenu, false);
    if (menu != nullptr) {
        setActive(menu->privacyMenu, true);
    }
}

} // namespace updraft
