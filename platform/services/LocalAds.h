#pragma once

#include "platform/services/AdsService.h"
#include "platform/services/Overlay.h"
#include "platform/services/ServiceDb.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace updraft {

// How the local advertising service answers. Complete and Abort make every requested video ready and
// finish it at once (watched / closed), None never has a video; the runner uses them to script runs.
enum class AdsMode { Normal, Complete, Abort, None };

// Rewarded videos without an ad network: a full-screen "video" with a countdown and a close button.
// Watching it to the end earns the reward, closing it early does not. The consent choice is kept in
// the services file so it is remembered across starts.
class LocalAds : public AdsService {
public:
    static constexpr float kVideoSeconds = 5.0f;
    static constexpr const char* kAdvertiser = "local";

    explicit LocalAds(const std::string& dbPath, float readyDelay = 3.0f);

    bool consentRecorded() const override { return consent_.has_value(); }
    // The recorded choice; false (no personalised ads) while none was made.
    bool personalizedAllowed() const { return consent_.value_or(false); }
    void recordConsent(bool personalizedAllowed) override;
    void initialize() override;
    bool rewardedReady() const override;
    void showRewarded(Outcome onOutcome) override;

    void update(float unscaledDt) override;
    std::vector<Overlay*> overlays() override { return {&panel_}; }

    void setMode(AdsMode mode) { mode_ = mode; }
    AdsMode mode() const { return mode_; }
    // While the video is open the game below gets no pointer input.
    bool overlayActive() const { return panel_.visible(); }
    const Overlay& panel() const { return panel_; }

private:
    struct PendingOutcome {
        Outcome callback;
        bool completed;
    };

    void loadConsent();
    void buildPanel();
    void openPanel(Outcome onOutcome);
    void finishVideo(bool completed);
    void advanceReadiness(double dt);
    void advanceVideo(double dt);
    void deliverOutcomes();

    ServiceDb db_;
    double readyDelay_;
    AdsMode mode_ = AdsMode::Normal;
    std::optional<bool> consent_;
    bool initialized_ = false;
    bool ready_ = false;
    double untilReady_ = 0.0; // counts down only while initialised, not ready and no video is open
    bool playing_ = false;
    double videoLeft_ = 0.0;
    Outcome playingCallback_;
    std::vector<PendingOutcome> outcomes_;
    Overlay panel_;
    std::size_t countdownItem_ = 0;
    std::size_t consentItem_ = 0;
};

} // namespace updraft
