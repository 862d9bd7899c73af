/*
 * Checks how the score, rewards and coins of a run are counted and when they reach the stored
 * prefs. The fixture's tests run a level in TinyGame: the level reached is stored before the first
 * frame, which works out the rewards from it, and score or coins are set by hand afterwards.
 * UpdateStats then banks the run, and the tests read the result back from the prefs. The doubling
 * test uses CollisionsWorld instead and follows the run out to the menu screen.
 */
#include "game/hazards/ItemSpawner.h"
#include "game/run/PrefKeys.h"
#include "game/services/GPS_Manager.h"
#include "platform/services/LocalGameServices.h"
#include "platform/services/Services.h"
#include "player/CollisionsTestWorld.h"
#include "run/RunTestSupport.h"

#include <gtest/gtest.h>

#include <optional>

namespace updraft::test {
namespace {

constexpr int kLevel1 = 2;

// Stands for an enemy: it copies the kill reward on its own first frame.
class RewardCopier : public Component {
public:
    int copied = -1;
    void onFirstFrame() override { copied = ScoreManager::instance->killReward; }
};

class ScoreManagerTest : public ::testing::Test {
protected:
    // No frame runs here, so a test can still store prefs that the first frame picks up.
    void SetUp() override { game.start(kLevel1); }

    ScoreManager& score() { return *ScoreManager::instance; }
    int prefInt(const std::string& key) { return game.prefs.getInt(key); }

    TinyGame game;
};

TEST_F(ScoreManagerTest, RewardsFollowTheHighestLevelEverChosen) {
    struct Case {
        std::optional<int> achieved;
        int stored;
        int scoreMultiplier;
        int killReward;
        int bossKillReward;
    };
    // The multiplier goes up at levels 2 and 4, the kill reward at 3 and 6, the boss reward at 5;
    // a missing level or 0 is stored as 1.
    for (const Case& c : {Case{std::nullopt, 1, 1, 3, 20}, Case{0, 1, 1, 3, 20}, Case{1, 1, 1, 3, 20},
                          Case{2, 2, 2, 3, 20}, Case{3, 3, 2, 6, 20}, Case{4, 4, 3, 6, 20},
                          Case{5, 5, 3, 6, 40}, Case{6, 6, 3, 9, 40}, Case{7, 7, 3, 9, 40}}) {
        SCOPED_TRACE(c.achieved.value_or(-1));
        game.restart(kLevel1);
        if (c.achieved) {
            game.prefs.setInt(PrefKeys::AchievedLevel, *c.achieved);
        }
        game.frames(1);
        EXPECT_EQ(prefInt(PrefKeys::AchievedLevel), c.stored);
        EXPECT_EQ(score().scoreMultiplier, c.scoreMultiplier);
        EXPECT_EQ(score().killReward, c.killReward);
        EXPECT_EQ(score().bossKillReward, c.bossKillReward);
    }
}

TEST_F(ScoreManagerTest, RewardsAreSetBeforeAnEnemyCopiesThemOnItsFirstFrame) {
    // The enemy is created ahead of the score manager, so creation order does not help it: the 9
    // for level 6 must already be there when its first frame runs.
    game.buildFirst = [](World& w) { w.createObject("Enemy")->addComponent<RewardCopier>(); };
    // SetUp built its screen without the enemy, so the screen is built again. This clears the
    // prefs, hence the level is stored after it.
    game.restart(kLevel1);
    game.prefs.setInt(PrefKeys::AchievedLevel, 6);
    game.frames(1);
    EXPECT_EQ(game.world.find("/Enemy")->getComponent<RewardCopier>()->copied, 9);
}

TEST_F(ScoreManagerTest, TheScoreStepsByTheMultiplierEachSecondWhileTheBalloonIsAlive) {
    // Level 4 gives a multiplier of 3: two full seconds make 6, and one more second alive makes 9.
    game.prefs.setInt(PrefKeys::AchievedLevel, 4);
    game.seconds(2.5f);
    EXPECT_FLOAT_EQ(score().score, 6.0f);
    EXPECT_EQ(game.scoreText()->text, "6 m");

    BalloonController::instance->balloonAlive = false;
    game.seconds(3.0f);
    EXPECT_FLOAT_EQ(score().score, 6.0f);

    BalloonController::instance->balloonAlive = true;
    game.seconds(1.0f);
    EXPECT_FLOAT_EQ(score().score, 9.0f);
    EXPECT_EQ(game.scoreText()->text, "9 m");
}

TEST_F(ScoreManagerTest, OnLongFramesThePartPastTheFullSecondIsDropped) {
    // Frames of 0.3 s: a step every fourth frame (1.2 s), not six steps in 6 s.
    for (int n = 0; n < 20; ++n) {
        // Called directly because frames() has a fixed step of 1/60 s. Twenty frames hold five
        // groups of four, so the score gets five steps of 1.
        game.world.frame(0.3f, {});
    }
    EXPECT_FLOAT_EQ(score().score, 5.0f);
}

TEST_F(ScoreManagerTest, ABeatenHighscoreAboveFiftyIsAnnouncedOnceAndTheRunStoresItsScore) {
    struct Case {
        float stored;
        bool announced;
    };
    for (const Case& c : {Case{40.0f, false}, Case{50.0f, false}, Case{100.0f, true}}) {
        SCOPED_TRACE(c.stored);
        game.restart(kLevel1);
        game.prefs.setFloat(PrefKeys::Highscore, c.stored);
        game.prefs.setInt(PrefKeys::HSBeaten, 3);
        game.frames(1);
        // The 150 frames give two steps of 1: the first only equals the stored highscore, the
        // second passes it and ends at stored + 1. So the loop also checks that a tie is not
        // announced.
        score().score = c.stored - 1.0f;
        // Frame by frame: the notice comes in the frame the score passes the stored highscore.
        for (int n = 0; n < 150; ++n) {
            game.frames(1);
            const bool passed = score().score > c.stored;
            EXPECT_EQ(game.popUpText()->text == "New Highscore!!!", c.announced && passed);
        }
        // The score passes the highscore about half a second before the loop ends, so the 1.5 s
        // pop-up state is still running.
        EXPECT_EQ(game.popUp()->currentState(), c.announced ? "PopUp" : "Hidden");
        EXPECT_EQ(prefInt(PrefKeys::HSBeaten), c.announced ? 4 : 3);
        score().UpdateStats();
        EXPECT_FLOAT_EQ(game.prefs.getFloat(PrefKeys::Highscore), c.stored + 1.0f);
        // Five more steps take the score past the value just banked, for example from 51 to 56
        // after a stored 50, and the count must not move.
        game.seconds(5.0f);
        EXPECT_EQ(prefInt(PrefKeys::HSBeaten), c.announced ? 4 : 3);
    }
}

TEST_F(ScoreManagerTest, BankingStoresABeatenHighscoreAndAddsTheRunsDiamonds) {
    struct Case {
        std::optional<float> storedHighscore;
        float score;
        int runCoins;
        float highscore;
        int coins;
    };
    // With nothing stored, 30 becomes the highscore; a lower or equal score leaves the stored one.
    // The diamonds are added either way, as 100 + 5 = 105 shows.
    for (const Case& c : {Case{std::nullopt, 30.0f, 5, 30.0f, 105}, Case{50.0f, 30.0f, 5, 50.0f, 105},
                          Case{50.0f, 50.0f, 0, 50.0f, 100}, Case{50.0f, 80.0f, 12, 80.0f, 112}}) {
        SCOPED_TRACE(c.score);
        game.restart(kLevel1);
        game.prefs.setInt(PrefKeys::Coins, 100);
        if (c.storedHighscore) {
            game.prefs.setFloat(PrefKeys::Highscore, *c.storedHighscore);
        }
        game.frames(1);
        score().score = c.score;
        score().coins = c.runCoins;
        score().UpdateStats();
        EXPECT_FLOAT_EQ(game.prefs.getFloat(PrefKeys::Highscore), c.highscore);
        EXPECT_EQ(prefInt(PrefKeys::Coins), c.coins);
    }
}

TEST_F(ScoreManagerTest, OnlyABeatenBestScoreGoesToTheLeaderboard) {
    Services::install(ServiceSet::local(":memory:", nullptr));
    // A static flag outlives a test, so it is cleared before the component's first frame.
    GPS_Manager::loggedIn = false;
    game.world.createObject("GPS")->addComponent<GPS_Manager>();
    game.prefs.setFloat(PrefKeys::Highscore, 50.0f);
    game.frames(1);
    const auto& services = dynamic_cast<const LocalGameServices&>(Services::gameServices());
    // A tie with the stored 50 sends nothing; 81 beats it and arrives as a whole number.
    score().score = 50.0f;
    score().UpdateStats();
    EXPECT_EQ(services.bestScore("HighScore"), std::nullopt);
    score().score = 81.0f;
    score().UpdateStats();
    EXPECT_EQ(services.bestScore("HighScore"), 81);
    // The installed services are global, so they are taken down again for the tests that follow.
    Services::reset();
}

TEST_F(ScoreManagerTest, DiamondsCountByTheMultiplierAndStarsAreStoredAtOnceForTheLevel) {
    game.restart(4);
    game.prefs.setInt(PrefKeys::starsLvl(2), 2);
    game.frames(1);
    score().gemMultiplier = 2;
    EXPECT_FALSE(score().CheckCoinsForDoubler());
    score().AddCoin();
    score().AddCoin();
    EXPECT_EQ(score().coins, 4);
    EXPECT_EQ(game.coinText()->text, "4");
    EXPECT_TRUE(score().CheckCoinsForDoubler());

    // Switched off, the item spawner only tells the score which level this is.
    auto* items = game.world.createObject("Items")->addComponent<ItemSpawner>();
    items->setEnabled(false);
    // lvlNum 3 belongs to the key starsLvl(2), one lower; the keys on both sides are checked to
    // catch a shift by one.
    items->lvlNum = 3;
    score().AddStar();
    EXPECT_EQ(prefInt(PrefKeys::starsLvl(2)), 3);
    EXPECT_FALSE(game.prefs.hasKey(PrefKeys::starsLvl(1)));
    EXPECT_FALSE(game.prefs.hasKey(PrefKeys::starsLvl(3)));
}

// A doubled run ends the balloon's run as a death would, so it needs the whole run: the collisions world.
TEST(ScoreManagerDoubling, BanksTheRunKeepsItsDiamondsForTheMenuAndLeavesForIt) {
    CollisionsWorld w;
    w.game.world.createObject("Loader")->addComponent<LvlLoader>();
    w.game.world.createObject("Curtain")->addComponent<Fader>();
    // Accepts every screen without building anything, as the test needs just the screen number.
    w.game.world.setScreenLoader([](World&, int) { return true; });
    w.game.prefs.setInt(PrefKeys::Coins, 100);
    w.game.prefs.setInt(PrefKeys::DoubleGems, 7);
    w.score->coins = 12;
    w.pauseMenu->setActive(true);

    w.score->DoubleGems();
    // The run's 12 replace the old 7 and are not added to it, while the coins grow from 100 to
    // 112.
    EXPECT_EQ(w.game.prefs.getInt(PrefKeys::DoubleGems), 12);
    EXPECT_EQ(w.game.prefs.getInt(PrefKeys::Coins), 112);
    EXPECT_FALSE(w.pauseMenu->activeSelf());
    EXPECT_FALSE(Fader::instance->canPause);
    w.seconds(1.1f);
    EXPECT_EQ(w.game.world.screen(), 1);
    // Going to the menu must not bank the 12 a second time.
    EXPECT_EQ(w.game.prefs.getInt(PrefKeys::Coins), 112);
}

} // namespace
} // namespace updraft::test
