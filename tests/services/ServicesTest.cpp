/*
 * Checks Services, the shared access point through which the game reaches ads, leaderboards and
 * other services. SetUp installs a set with only ads and game services, and TearDown resets it,
 * because the installed set would otherwise carry over into the next test. The tests follow two
 * paths: outcomes, which arrive during update(), and pointer events, which go to the top overlay
 * or are left to the game.
 */
#include "platform/services/Services.h"

#include "platform/services/HeadlessHost.h"
#include "platform/services/LocalAds.h"
#include "platform/services/LocalGameServices.h"
#include "platform/services/Overlay.h"
#include "services/ServiceTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace updraft {
namespace {

class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ServiceSet set;
        // ":memory:" makes SQLite keep the data in memory, so the tests leave no files and share
        // no state.
        auto ownedAds = std::make_unique<LocalAds>(":memory:", 0.0f);
        auto ownedGames = std::make_unique<LocalGameServices>(":memory:");
        // Taken before the moves, which leave the owning pointers empty. Services owns both
        // objects from install() on, so these pointers are good only until reset().
        ads = ownedAds.get();
        games = ownedGames.get();
        set.ads = std::move(ownedAds);
        set.gameServices = std::move(ownedGames);
        Services::install(std::move(set));
        ads->initialize();
        Services::update(services_test::kFrame);
    }
    void TearDown() override { Services::reset(); }

    static OverlayRect closeButton(const Overlay& overlay) {
        const auto rect = services_test::buttonRect(overlay, "Close");
        // An ASSERT cannot be used in a function that returns a value, so a missing button is
        // recorded as a failure and an empty rectangle is returned.
        EXPECT_TRUE(rect.has_value());
        return rect.value_or(OverlayRect{});
    }

    LocalAds* ads = nullptr;
    LocalGameServices* games = nullptr;
};

TEST_F(ServicesTest, UpdateDeliversTheOutcomeOnTheGameLoop) {
    ads->setMode(AdsMode::Complete);
    int calls = 0;
    // A completed video adds 1 and any other outcome 100, so the final 1 means one call with
    // success; a second call would give 2. The 0 just below shows that the callback does not run
    // inside showRewarded().
    Services::ads().showRewarded([&](bool completed, std::string) { calls += completed ? 1 : 100; });
    EXPECT_EQ(calls, 0);
    Services::update(services_test::kFrame);
    EXPECT_EQ(calls, 1);
}

TEST_F(ServicesTest, MissingServicesAreFilledWithStandIns) {
    // SetUp supplied neither a host nor a rate prompt, so both must have been filled in by
    // install().
    EXPECT_NE(dynamic_cast<HeadlessHost*>(&Services::host()), nullptr);
    Services::ratePrompt().countCustomEvent();
    Services::reset();
    EXPECT_NE(dynamic_cast<LocalAds*>(&Services::ads()), nullptr) << "used before anything was installed";
}

TEST_F(ServicesTest, OverlaysAreListedTopLastAndOnlyTheTopOneGetsPointers) {
    EXPECT_FALSE(Services::overlayActive());
    Services::gameServices().showLeaderboards();
    // Shown after the leaderboard, so the video lies on top and comes last in the list.
    Services::ads().showRewarded([](bool, std::string) {});
    ASSERT_EQ(Services::overlays().size(), 2u);
    EXPECT_EQ(Services::overlays().back(), &ads->panel());

    // Both screens have a close button at different places; the press hits the video's.
    const OverlayRect close = closeButton(ads->panel());
    // One unit in from the corner is already inside the button.
    EXPECT_TRUE(Services::pointerDown(close.x + 1, close.y + 1));
    EXPECT_TRUE(Services::pointerUp(close.x + 1, close.y + 1));
    ASSERT_EQ(Services::overlays().size(), 1u);
    EXPECT_EQ(Services::overlays().front(), &games->screen());
    EXPECT_TRUE(Services::overlayActive());
}

TEST_F(ServicesTest, ReleaseGoesWhereItsPressWent) {
    EXPECT_FALSE(Services::pointerDown(500, 500)) << "no overlay: the game has the press";
    Services::ads().showRewarded([](bool, std::string) {});
    // An overlay is up by now, but the owner of a press is fixed when it goes down, so the release
    // still belongs to the game.
    EXPECT_FALSE(Services::pointerUp(500, 500)) << "the game gets the release of its press";

    EXPECT_TRUE(Services::pointerDown(500, 500));
    // 6 * 60 frames are six seconds, enough for the video to end. They go straight to the ads
    // object, so Services sees no pointer event in between.
    services_test::runFrames(*ads, 6 * 60);
    ASSERT_FALSE(Services::overlayActive()) << "the video ended while pressed";
    EXPECT_TRUE(Services::pointerUp(500, 500)) << "the game never saw that press";
    EXPECT_FALSE(Services::pointerDown(500, 500));
}

} // namespace
} // namespace updraft
