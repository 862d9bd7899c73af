/*
 * Drives LocalAds frame by frame through consent, waiting for a video, playing it and reporting
 * its outcome. A video becomes ready three seconds after initialize() and plays for five, and its
 * callback runs from a later update, never inside showRewarded() or a click. OutcomeLog counts the
 * callbacks, so a missing or repeated one shows. The modes other than Normal skip the waiting and
 * the panel, and the table lists how each one answers.
 */
#include "platform/services/LocalAds.h"

#include "services/ServiceTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace updraft {
namespace {

using services_test::click;
using services_test::runFrames;

constexpr int kFramesPerSecond = 60;

struct OutcomeLog {
    int calls = 0;
    bool completed = false;
    std::string advertiser;

    // The callback keeps a pointer to this log, so the log must stay where it is for as long as
    // the callback may run.
    AdsService::Outcome callback() {
        return [this](bool wasCompleted, std::string from) {
            ++calls;
            completed = wasCompleted;
            advertiser = std::move(from);
        };
    }
};

// Each start ends with its scope before the next one opens the file, so the answers can only come
// from what was stored. The second start replaces true with false, which shows that a choice can
// be changed.
TEST(LocalAdsTest, ConsentIsRememberedAcrossStartsOnTheSameFile) {
    services_test::TempDir dir;
    const std::string path = dir.file("services.db");
    {
        LocalAds firstStart(path);
        EXPECT_FALSE(firstStart.consentRecorded());
        firstStart.recordConsent(true);
    }
    {
        LocalAds secondStart(path);
        EXPECT_TRUE(secondStart.consentRecorded());
        EXPECT_TRUE(secondStart.personalizedAllowed());
        secondStart.recordConsent(false);
    }
    LocalAds thirdStart(path);
    EXPECT_TRUE(thirdStart.consentRecorded());
    EXPECT_FALSE(thirdStart.personalizedAllowed());
}

TEST(LocalAdsTest, VideoIsReadyOnlyAfterInitializeAndTheDelay) {
    LocalAds ads(":memory:");
    // Ten seconds pass without a video, because the delay counts from initialize() and not from
    // construction.
    runFrames(ads, 10 * kFramesPerSecond);
    EXPECT_FALSE(ads.rewardedReady()) << "never initialised";

    ads.initialize();
    // After 179 frames the video is not ready; the 180th, at exactly three seconds, makes it so.
    runFrames(ads, 3 * kFramesPerSecond - 1);
    EXPECT_FALSE(ads.rewardedReady());
    runFrames(ads, 1);
    EXPECT_TRUE(ads.rewardedReady());
}

TEST(LocalAdsTest, RequestWithoutAReadyVideoDoesNothingAtAll) {
    LocalAds ads(":memory:");
    OutcomeLog log;
    ads.showRewarded(log.callback());
    // Long enough for a video to have loaded and played, so a request that was merely put off
    // would show up here.
    runFrames(ads, 10 * kFramesPerSecond);
    EXPECT_FALSE(ads.overlayActive());
    EXPECT_EQ(log.calls, 0);
}

class ReadyLocalAdsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ads.initialize();
        runFrames(ads, 3 * kFramesPerSecond);
        ASSERT_TRUE(ads.rewardedReady());
    }

    // Valid only while a video's panel is open, since it takes the first overlay without checking
    // that there is one.
    Overlay& panel() { return *ads.overlays().front(); }

    LocalAds ads{":memory:"};
    OutcomeLog log;
};

TEST_F(ReadyLocalAdsTest, VideoWatchedToTheEndCompletes) {
    ads.recordConsent(true);
    ads.showRewarded(log.callback());
    ASSERT_TRUE(ads.overlayActive());
    EXPECT_FALSE(ads.rewardedReady()) << "the video is playing";
    EXPECT_TRUE(services_test::hasText(panel(), "Closes in 5"));
    EXPECT_TRUE(services_test::hasText(panel(), "Personalised ad"));

    runFrames(ads, kFramesPerSecond);
    EXPECT_TRUE(services_test::hasText(panel(), "Closes in 4"));
    // 60 frames have passed, and 239 more make 299, one short of the five seconds. The next frame
    // closes the panel and delivers the outcome together.
    runFrames(ads, 4 * kFramesPerSecond - 1);
    EXPECT_TRUE(ads.overlayActive());
    EXPECT_EQ(log.calls, 0);

    runFrames(ads, 1);
    EXPECT_FALSE(ads.overlayActive());
    EXPECT_EQ(log.calls, 1);
    EXPECT_TRUE(log.completed);
    EXPECT_EQ(log.advertiser, LocalAds::kAdvertiser);
}

TEST_F(ReadyLocalAdsTest, VideoClosedEarlyDoesNotCompleteAndArrivesOnTheNextUpdate) {
    ads.showRewarded(log.callback());
    runFrames(ads, 2 * kFramesPerSecond);
    ASSERT_TRUE(click(panel(), "Close"));
    EXPECT_FALSE(ads.overlayActive());
    EXPECT_EQ(log.calls, 0) << "outcomes come from update() only, not from the click";

    runFrames(ads, 1);
    EXPECT_EQ(log.calls, 1);
    EXPECT_FALSE(log.completed);
    // Runs well past the video's full length, so the closed video cannot report a second time at
    // its normal end.
    runFrames(ads, 10 * kFramesPerSecond);
    EXPECT_EQ(log.calls, 1);
}

TEST_F(ReadyLocalAdsTest, NextVideoIsReadyTheDelayAfterTheShownOne) {
    ads.showRewarded(log.callback());
    runFrames(ads, kFramesPerSecond);
    click(panel(), "Close");
    runFrames(ads, 1);
    // The frame above and these 178 make 179 since the click, and the next is the 180th. The three
    // seconds therefore count from the close, including the frame that delivers the outcome.
    runFrames(ads, 3 * kFramesPerSecond - 2);
    EXPECT_FALSE(ads.rewardedReady());
    runFrames(ads, 1);
    EXPECT_TRUE(ads.rewardedReady());
}

TEST_F(ReadyLocalAdsTest, RequestWhileAVideoPlaysIsIgnored) {
    OutcomeLog second;
    ads.showRewarded(log.callback());
    ads.showRewarded(second.callback());
    // Six seconds outlast the five-second video, so a second request that had been queued would
    // have opened its own panel by now; its callback is dropped, not delayed.
    runFrames(ads, 6 * kFramesPerSecond);
    EXPECT_EQ(log.calls, 1);
    EXPECT_EQ(second.calls, 0);
}

// completed is compared only when a callback is expected, so its value means nothing in the None
// row.
struct ModeCase {
    AdsMode mode;
    bool readyBeforeInitialize;
    bool readyAfterDelay;
    bool panelOpens;
    int callsAfterOneUpdate;
    int callsAtTheEnd;
    bool completed;
};

class LocalAdsModeTest : public ::testing::TestWithParam<ModeCase> {};

TEST_P(LocalAdsModeTest, ReadinessAndOutcome) {
    const ModeCase& c = GetParam();
    LocalAds ads(":memory:");
    ads.setMode(c.mode);
    EXPECT_EQ(ads.rewardedReady(), c.readyBeforeInitialize);
    ads.initialize();
    runFrames(ads, 3 * kFramesPerSecond);
    EXPECT_EQ(ads.rewardedReady(), c.readyAfterDelay);

    OutcomeLog log;
    ads.showRewarded(log.callback());
    EXPECT_EQ(log.calls, 0) << "never inside showRewarded()";
    EXPECT_EQ(ads.overlayActive(), c.panelOpens);
    // A single update separates the modes: Complete and Abort answer in it, while Normal is still
    // playing its panel.
    runFrames(ads, 1);
    EXPECT_EQ(log.calls, c.callsAfterOneUpdate);
    runFrames(ads, 10 * kFramesPerSecond);
    EXPECT_EQ(log.calls, c.callsAtTheEnd) << "exactly once per shown video";
    if (c.callsAtTheEnd > 0) {
        EXPECT_EQ(log.completed, c.completed);
    }
}

INSTANTIATE_TEST_SUITE_P(AllModes, LocalAdsModeTest,
                         ::testing::Values(ModeCase{AdsMode::Normal, false, true, true, 0, 1, true},
                                           ModeCase{AdsMode::Complete, true, true, false, 1, 1, true},
                                           ModeCase{AdsMode::Abort, true, true, false, 1, 1, false},
                                           ModeCase{AdsMode::None, false, false, false, 0, 0, false}),
                         [](const testing::TestParamInfo<ModeCase>& info) {
                             return std::string(services_test::adsModeName(info.param.mode));
                         });

TEST(LocalAdsTest, CallbackAskingForTheNextVideoGetsItsOutcomeOnALaterUpdate) {
    LocalAds ads(":memory:");
    ads.setMode(AdsMode::Complete);
    int calls = 0;
    // The lambda refers to again itself, so the variable must outlive every request made with it.
    AdsService::Outcome again = [&](bool, std::string) {
        ++calls;
        if (calls < 3) {
            ads.showRewarded(again);
        }
    };
    ads.showRewarded(again);
    // Each update delivers one outcome, and the request made inside it waits for the next, so
    // calls goes 1, 2, 3 and then stays at 3. Delivering new requests within the same update would
    // reach 3 at once.
    for (int update = 1; update <= 4; ++update) {
        ads.update(services_test::kFrame);
        EXPECT_EQ(calls, std::min(update, 3)) << "after update " << update;
    }
}

} // namespace
} // namespace updraft
