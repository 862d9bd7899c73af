#include "platform/services/LocalAds.h"

#include <cmath>
#include <string_view>
#include <utility>

namespace updraft {

namespace {

// The CHECK allows a single row, so a new choice replaces the old one.
constexpr std::string_view kSchema = "CREATE TABLE IF NOT EXISTS ads_consent ("
                                     " id INTEGER PRIMARY KEY CHECK (id = 1),"
                                     " personalized INTEGER NOT NULL);";

// Frame times are sums of float deltas; this keeps 180 frames of 1/60 s from missing a 3 s mark.
constexpr double kTimeEpsilon = 1e-6;

constexpr OverlayColor kBackdrop{14, 16, 24, 255};
constexpr OverlayColor kScreen{52, 104, 196, 255};
constexpr OverlayColor kWhite{255, 255, 255, 255};
constexpr OverlayColor kMuted{180, 188, 204, 255};
constexpr OverlayColor kCloseFill{236, 238, 242, 255};
constexpr OverlayColor kDark{20, 22, 30, 255};

std::string countdownText(double secondsLeft) {
    // Rounds up, so 4.2 s left shows 5, while the epsilon lets 4.0000005 show 4 instead of 5.
    const auto whole = static_cast<int>(std::ceil(secondsLeft - kTimeEpsilon));
    return "Closes in " + std::to_string(whole > 0 ? whole : 0);
}

} // namespace

LocalAds::LocalAds(const std::string& dbPath, float readyDelay)
    : db_(dbPath, kSchema), readyDelay_(readyDelay) {
    loadConsent();
    buildPanel();
}

void LocalAds::loadConsent() {
    auto query = db_.prepare("SELECT personalized FROM ads_consent WHERE id = 1");
    // With no row consent_ stays empty, which differs from a recorded refusal.
    if (query.nextRow()) {
        consent_ = query.intColumn(0) != 0;
    }
    db_.reportRead(query, "the ads consent");
}

void LocalAds::recordConsent(bool personalizedAllowed) {
    consent_ = personalizedAllowed;
    auto save = db_.prepare("INSERT OR REPLACE INTO ads_consent (id, personalized) VALUES (1, ?1)");
    save.bind(1, std::int64_t{personalizedAllowed ? 1 : 0});
    db_.write(save, "the ads consent");
}

void LocalAds::initialize() {
    // A repeated call must not restart the wait.
    if (initialized_) {
        return;
    }
    initialized_ = true;
    untilReady_ = readyDelay_;
}

bool LocalAds::rewardedReady() const {
    // The scripted modes answer without regard to initialize(), the wait or an open video.
    switch (mode_) {
    case AdsMode::Complete:
    case AdsMode::Abort:
        return true;
    case AdsMode::None:
        return false;
    case AdsMode::Normal:
        break;
    }
    return ready_ && !playing_;
}

void LocalAds::showRewarded(Outcome onOutcome) {
    if (!rewardedReady()) {
        return;
    }
    if (mode_ == AdsMode::Normal) {
        openPanel(std::move(onOutcome));
    } else {
        // Queued rather than called here, so the caller gets its outcome from update() in these
        // modes too.
        outcomes_.push_back({std::move(onOutcome), mode_ == AdsMode::Complete});
    }
}

void LocalAds::update(float unscaledDt) {
    // Negative and NaN steps count as zero, so the timers cannot run backwards.
    const double dt = unscaledDt > 0.0f ? unscaledDt : 0.0;
    // The order matters: a video ending in this step begins its new wait at the full delay, since
    // readiness has already advanced, and its outcome is delivered in the same update.
    advanceReadiness(dt);
    advanceVideo(dt);
    deliverOutcomes();
}

void LocalAds::buildPanel() {
    panel_.add(OverlayItem::box({0, 0, Overlay::kReferenceWidth, Overlay::kReferenceHeight}, kBackdrop));
    panel_.add(OverlayItem::label({90, 300, 900, 140}, "Rewarded video", 72, kWhite));
    panel_.add(OverlayItem::box({90, 620, 900, 900}, kScreen));
    panel_.add(OverlayItem::label({90, 1020, 900, 100}, "Your video plays here", 48, kWhite));
    // The returned indexes are kept because openPanel() and advanceVideo() change these two texts
    // later.
    consentItem_ = panel_.add(OverlayItem::label({90, 1600, 900, 80}, "", 40, kMuted));
    countdownItem_ =
        panel_.add(OverlayItem::label({90, 1760, 900, 110}, countdownText(kVideoSeconds), 60, kWhite));
    // The handler holds this, so it relies on the service staying at the same address.
    panel_.addButton(OverlayItem::button({780, 90, 240, 120}, kCloseFill, "Close", 48, kDark),
                     [this] { finishVideo(false); });
}

void LocalAds::openPanel(Outcome onOutcome) {
    ready_ = false;
    playing_ = true;
    videoLeft_ = kVideoSeconds;
    playingCallback_ = std::move(onOutcome);
    panel_.setText(consentItem_, personalizedAllowed() ? "Personalised ad" : "Non-personalised ad");
    panel_.setText(countdownItem_, countdownText(videoLeft_));
    panel_.show();
}

void LocalAds::finishVideo(bool completed) {
    // Keeps one outcome per video: once it has ended, a further call does nothing.
    if (!playing_) {
        return;
    }
    playing_ = false;
    panel_.hide();
    // The exchange leaves playingCallback_ empty, releasing whatever the callback captured once it
    // has been delivered.
    outcomes_.push_back({std::exchange(playingCallback_, nullptr), completed});
    untilReady_ = readyDelay_;
}

void LocalAds::advanceReadiness(double dt) {
    // The wait stands still while a video is open; finishVideo() sets it anew.
    if (!initialized_ || ready_ || playing_) {
        return;
    }
    untilReady_ -= dt;
    ready_ = untilReady_ <= kTimeEpsilon;
}

void LocalAds::advanceVideo(double dt) {
    if (!playing_) {
        return;
    }
    videoLeft_ -= dt;
    if (videoLeft_ <= kTimeEpsilon) {
        finishVideo(true);
    } else {
        panel_.setText(countdownItem_, countdownText(videoLeft_));
    }
}

void LocalAds::deliverOutcomes() {
    // Taken out first: a callback may ask for the next video, whose outcome belongs to a later update.
    auto due = std::exchange(outcomes_, {});
    for (auto& outcome : due) {
        // Calling an empty std::function would throw, so a request made without a callback is
        // passed over.
        if (outcome.callback) {
            outcome.callback(outcome.completed, kAdvertiser);
        }
    }
}

} // namespace updraft
