/*
 * Follows a rewarded video from its button to its effect on the run, then the consent dialog and
 * the manager's life across screens. A show call only notes which reward is wanted; the result
 * comes with a later service update, so the tests run frames before they look at the outcome. The
 * run tests use CollisionsWorld, while the screen tests install their own LocalAds and build each
 * screen in a loader callback.
 */
#include "player/CollisionsTestWorld.h"

#include "game/run/Fader.h"
#include "game/run/LvlLoader.h"
#include "game/run/PrefKeys.h"
#include "services/ServiceTestSupport.h"

#include <gtest/gtest.h>

namespace updraft::test {
namespace {

enum class Outcome { Recovered, GameOver, Doubled, Unchanged };

// Reward 2 is asked for through ShowRewardedBalloon and reward 3 through ShowRewardedDoubneGems;
// the table uses no other number.
struct RewardCase {
    int reward;
    AdsMode mode;
    Outcome outcome;
};

class AdsManagerRewards : public ::testing::TestWithParam<RewardCase> {};

TEST_P(AdsManagerRewards, ComeOnTheGameLoopAndActOnTheRun) {
    const RewardCase c = GetParam();
    CollisionsWorld w;
    w.addAdsManager();
    // A doubled run leaves for the menu through the screen's loader and curtain.
    w.game.world.createObject("Loader")->addComponent<LvlLoader>();
    w.game.world.createObject("Curtain")->addComponent<Fader>();
    w.score->coins = 5;
    w.destroyBalloon();
    ASSERT_TRUE(w.menuOpen());
    w.ads->setMode(c.mode);
    c.reward == 2 ? w.manager0->ShowRewardedBalloon() : w.manager0->ShowRewardedDoubneGems();
    // The number is noted during the call, but the menu stays open until a frame has run, even in
    // the modes that answer without playing a video.
    EXPECT_EQ(w.manager->rewardNumber, c.reward);
    EXPECT_TRUE(w.menuOpen());
    w.frames(1);

    // Each line compares with the expected outcome, so every case also proves that the other
    // outcomes did not happen. An aborted video ends the run, whereas having no video leaves the
    // menu open for another choice.
    EXPECT_EQ(w.game.balloon->balloonAlive, c.outcome == Outcome::Recovered);
    EXPECT_EQ(w.countDown->activeSelf(), c.outcome == Outcome::Recovered);
    EXPECT_EQ(w.menuOpen(), c.outcome == Outcome::Unchanged);
    EXPECT_EQ(w.gameOver(), c.outcome == Outcome::GameOver);
    // The preference receives the run's 5 coins when doubling succeeds and stays 0 otherwise.
    EXPECT_EQ(w.game.prefs.getInt(PrefKeys::DoubleGems), c.outcome == Outcome::Doubled ? 5 : 0);
    if (c.outcome == Outcome::Doubled) {
        EXPECT_FALSE(w.backBtn->interactable);
        EXPECT_FALSE(w.pauseMenu->activeSelf());
    }
}

INSTANTIATE_TEST_SUITE_P(Table, AdsManagerRewards,
                         ::testing::Values(RewardCase{2, AdsMode::Complete, Outcome::Recovered},
                                           RewardCase{2, AdsMode::Abort, Outcome::GameOver},
                                           RewardCase{3, AdsMode::Complete, Outcome::Doubled},
                                           RewardCase{3, AdsMode::Abort, Outcome::GameOver},
                                           RewardCase{2, AdsMode::None, Outcome::Unchanged},
                                           RewardCase{3, AdsMode::None, Outcome::Unchanged}),
                         [](const testing::TestParamInfo<RewardCase>& info) {
                             return "reward" + std::to_string(info.param.reward) + "_" +
                                    services_test::adsModeName(info.param.mode);
                         });

TEST(AdsManager, MenuRewardsGiveNothingInARun) {
    CollisionsWorld w;
    w.addAdsManager();
    w.destroyBalloon();
    // All four combinations run in the same world, so none of them may close the menu or revive
    // the balloon for the next.
    for (int reward : {1, 4}) {
        for (bool completed : {true, false}) {
            w.manager->SetReward(reward);
            w.manager->CompleteMethod(completed, "local");
        }
    }
    EXPECT_TRUE(w.menuOpen());
    EXPECT_FALSE(w.pauseMenu->activeSelf());
    EXPECT_FALSE(w.game.balloon->balloonAlive);
}

// Screen 1 holds a manager with its consent dialog; any other screen a manager alone.
class AdsManagerScreens : public ::testing::Test {
protected:
    AdsManagerScreens() {
        // Time and Services are shared by the whole process, so whatever an earlier test left
        // behind is cleared before anything is installed.
        Time::reset();
        Services::reset();
        auto localAds = std::make_unique<LocalAds>(":memory:", 0.0f);
        // The plain pointer is taken before ownership moves into the set, so the tests can still
        // reach the LocalAds itself. Its zero delay makes a video ready without seconds of frames.
        ads = localAds.get();
        ServiceSet set;
        set.ads = std::move(localAds);
        set.completeWithDefaults();
        Services::install(std::move(set));
        // Runs for every load and creates new objects each time, so dialog points to the latest
        // one. The dialog starts hidden, which means that a visible one was opened by the manager.
        // Off screen 1 it still exists, but the manager is not given it.
        world.setScreenLoader([this](World& w, int index) {
            dialog = w.createObject("AdsSettings");
            dialog->setActive(false);
            managers.push_back(w.createObject("Ads")->addComponent<AdsManager>());
            managers.back()->adsSettingsMenu = index == 1 ? dialog : nullptr;
            return true;
        });
    }
    ~AdsManagerScreens() override { Services::reset(); }

    void load(int screen) {
        world.loadScreen(screen);
        frames(2);
    }
    // Services go first, so a result delivered in a frame is already known when the world runs the
    // same frame.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            Services::update(kFrame);
            world.frame(kFrame, {});
        }
    }

    World world;
    LocalAds* ads = nullptr;
    WorldObject* dialog = nullptr;
    // Gains one entry per load and loses none. An entry is not cleared when its manager is
    // replaced, so older ones must not be followed after a later load.
    std::vector<AdsManager*> managers;
};

TEST_F(AdsManagerScreens, ConsentDialogOnTheMenuUntilAChoiceIsRecorded) {
    world.loadScreenNow(1);
    frames(2);
    EXPECT_TRUE(dialog->activeSelf());
    EXPECT_FALSE(ads->rewardedReady());
    // Loading the menu again without having chosen must bring the dialog back.
    load(1);
    EXPECT_TRUE(dialog->activeSelf());

    AdsManager::instance->SetPesonalizedAds(true);
    EXPECT_FALSE(dialog->activeSelf());
    EXPECT_TRUE(ads->consentRecorded());
    EXPECT_TRUE(ads->personalizedAllowed());
    frames(1);
    EXPECT_TRUE(ads->rewardedReady());
}

TEST_F(AdsManagerScreens, LevelScreenShowsNoDialogAndRecordedConsentStartsTheService) {
    world.loadScreenNow(2);
    frames(2);
    EXPECT_FALSE(ads->rewardedReady());

    // Refusing personalised ads is also a recorded choice: the dialog stays away and the service
    // still starts.
    ads->recordConsent(false);
    load(1);
    EXPECT_FALSE(dialog->activeSelf());
    frames(1);
    EXPECT_TRUE(ads->rewardedReady());
}

TEST_F(AdsManagerScreens, ManagerOfALaterScreenReplacesTheOlderOne) {
    world.loadScreenNow(1);
    frames(1);
    WorldObject* first = &managers[0]->object();
    EXPECT_TRUE(first->keptAcrossLoads());
    load(2);
    ASSERT_EQ(managers.size(), 2u);
    EXPECT_EQ(AdsManager::instance, managers[1]);
    EXPECT_TRUE(managers[1]->object().keptAcrossLoads());
    EXPECT_EQ(world.find("/Ads"), &managers[1]->object());
    // The two roots are the new screen's dialog and manager, so the first manager is gone although
    // it was kept across loads.
    EXPECT_EQ(world.roots().size(), 2u);
}

} // namespace
} // namespace updraft::test
