/*
 * Checks that a request for another screen closes the curtain, blocks pausing, banks the run's
 * score and coins, and loads the screen one second later. The tests start a screen in TinyGame,
 * let frames pass, call the loader and step through the delay with expectLoadAfterOneSecond. They
 * share state through the singletons and the stored prefs. Each load builds the screen's objects
 * anew, so what a test set on the balloon must be set again afterwards.
 */
#include "game/run/PrefKeys.h"
#include "run/RunTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace updraft::test {
namespace {

constexpr int kMenu = 1;
constexpr int kLevel2 = 3;
constexpr int kTutorial = 9;

class LvlLoaderTest : public ::testing::Test {
protected:
    // Looked up at each call, since a load builds a new LvlLoader for the new screen.
    LvlLoader& loader() { return *LvlLoader::instance; }
    // The screen change happens between 0.9 s and 1.05 s after the request, and not before.
    void expectLoadAfterOneSecond(int screen) {
        const size_t before = game.loads.size();
        game.frames(54);
        EXPECT_EQ(game.loads.size(), before);
        game.frames(9);
        // ASSERT leaves this helper when nothing was loaded, so back() below is not called on an
        // empty list.
        ASSERT_EQ(game.loads.size(), before + 1);
        EXPECT_EQ(game.loads.back(), screen);
        EXPECT_EQ(game.world.screen(), screen);
    }

    TinyGame game;
};

TEST_F(LvlLoaderTest, EveryChangeClosesTheCurtainAndLoadsItsScreenASecondLater) {
    struct Case {
        const char* name;
        int from;
        std::function<void(LvlLoader&)> request;
        int to;
    };
    const Case cases[] = {
        {"play with Lvl 3", kMenu, [](LvlLoader& l) { l.LoadLvl(); }, 5},
        {"tutorial button", kMenu, [](LvlLoader& l) { l.LoadNonGameScenes(kTutorial); }, kTutorial},
        {"menu from a level", kLevel2, [](LvlLoader& l) { l.LoadMenu(); }, kMenu},
        {"restart a level", kLevel2, [](LvlLoader& l) { l.RestartLvl(); }, kLevel2},
        {"restart the tutorial", kTutorial, [](LvlLoader& l) { l.RestartLvl(); }, kTutorial},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // restart() wipes the prefs and the list of loads, so the level is stored after it; the
        // play row then turns the stored 3 into screen 5.
        game.restart(c.from);
        game.prefs.setInt(PrefKeys::Lvl, 3);
        game.frames(30);
        c.request(loader());
        EXPECT_EQ(loader().lvl, c.to);
        EXPECT_FALSE(Fader::instance->canPause);
        EXPECT_EQ(game.curtain()->currentState(), "FadeIn");
        expectLoadAfterOneSecond(c.to);
    }
}

TEST_F(LvlLoaderTest, RestartBanksTheRunFirstAndTheNewRunStartsFromNothing) {
    game.start(kLevel2);
    game.prefs.setInt(PrefKeys::Coins, 10);
    // With no level stored the multiplier is 1, so 3.5 s give three steps of 1; the spare half
    // second keeps the check off a step's edge.
    game.seconds(3.5f);
    ScoreManager::instance->coins = 5;
    ASSERT_FLOAT_EQ(ScoreManager::instance->score, 3.0f);

    loader().RestartLvl();
    EXPECT_EQ(game.prefs.getInt(PrefKeys::Coins), 15);
    EXPECT_FLOAT_EQ(game.prefs.getFloat(PrefKeys::Highscore), 3.0f);
    expectLoadAfterOneSecond(kLevel2);

    // The loaded screen has its own balloon, which must be held alive again.
    game.holdBalloon(true);
    game.frames(1);
    EXPECT_EQ(ScoreManager::instance->coins, 0);
    EXPECT_TRUE(game.countDown()->activeSelf());
    // Still 10 + 5: the new run must not bank the old coins again.
    EXPECT_EQ(game.prefs.getInt(PrefKeys::Coins), 15);
}

TEST_F(LvlLoaderTest, MenuFromALevelBanksTheRun) {
    game.start(kLevel2);
    game.seconds(2.5f);
    ScoreManager::instance->coins = 4;
    loader().LoadMenu();
    EXPECT_EQ(game.prefs.getInt(PrefKeys::Coins), 4);
    EXPECT_FLOAT_EQ(game.prefs.getFloat(PrefKeys::Highscore), 2.0f);
    expectLoadAfterOneSecond(kMenu);
}

TEST_F(LvlLoaderTest, AChangeStartedFromAPausedRunCompletesAtNormalSpeed) {
    game.start(kLevel2);
    game.seconds(2.0f);
    GameManager::instance->OnPauseBtnClick();
    game.frames(10);
    // The restart button: the menu goes, the time scale stays at 0 until the change sets it.
    GameManager::instance->TurnOffPauseMenu();
    EXPECT_FALSE(game.pauseMenu()->activeSelf());
    EXPECT_FALSE(GameManager::instance->pause);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    loader().RestartLvl();
    EXPECT_EQ(Time::timeScale(), 1.0f);
    expectLoadAfterOneSecond(kLevel2);
}

TEST_F(LvlLoaderTest, OnceAChangeHasBegunNeitherTheBackKeyNorLosingFocusPauses) {
    game.start(kLevel2);
    game.seconds(2.0f);
    loader().LoadMenu();
    game.back();
    game.world.broadcastFocus(false);
    EXPECT_FALSE(GameManager::instance->pause);
    EXPECT_FALSE(game.pauseMenu()->activeSelf());
    EXPECT_EQ(Time::timeScale(), 1.0f);
    // back() has already used one frame, so 61 frames will have passed since the request, enough
    // for the load.
    game.seconds(1.0f);
    EXPECT_EQ(game.world.screen(), kMenu);
}

} // namespace
} // namespace updraft::test
