#pragma once

#include "platform/services/LoopService.h"

#include <functional>
#include <string>

namespace updraft {

// The advertising service: rewarded videos the player asks for, and the personalised-ads consent.
class AdsService : public LoopService {
public:
    using Outcome = std::function<void(bool completed, std::string advertiser)>;

    // True once a consent choice was recorded on this device, in this start or an earlier one.
    virtual bool consentRecorded() const = 0;
    virtual void recordConsent(bool personalizedAllowed) = 0;
    // Rewarded videos become ready some time after this.
    virtual void initialize() = 0;
    // True only when showRewarded() will play a video.
    virtual bool rewardedReady() const = 0;
    // Plays a video if one is ready, otherwise does nothing. The outcome arrives exactly once per shown
    // video, from update(); `completed` is true only when the player earned the reward.
    virtual void showRewarded(Outcome onOutcome) = 0;
};

} // namespace updraft
