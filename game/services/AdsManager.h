#pragma once

#include "platform/world/Component.h"
#include "platform/world/SingleInstance.h"

#include <string>

namespace updraft {

class WorldObject;

// The game's side of the advertising service: the personalised-ads consent, starting the service, and
// the rewarded videos with the reward each one is for. Lives across screen loads; the copy of a newly
// loaded screen takes the place of the older one.
class AdsManager : public Component, public SingleInstance<AdsManager> {
public:
    // 1 menu diamonds, 2 continue the run, 3 double diamonds, 4 ad point; 0 before any request.
    int rewardNumber = 0;
    WorldObject* adsSettingsMenu = nullptr;

    void onCreated() override;
    void onFirstFrame() override;

    void SetReward(int rewNum);
    void ShowRewarded();
    void CompleteMethod(bool completed, const std::string& advertiser);
    void ShowAdsSettings();
    void SetPesonalizedAds(bool personalizedAds);

private:
    void GiveReward();
    void RefuseReward();
};

} // namespace updraft
