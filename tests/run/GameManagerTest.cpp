/*
 * Drives a level frame by frame and checks how pausing, the start countdown, slow motion and loss
 * of focus share the time scale. The tests act on GameManager directly or through the back key and
 * focus events, then read its fields, the menu, the countdown display and the mixer. Pausing sets
 * the time scale to 0, which also halts the countdown and the slow motion curve, so several tests
 * note a value before a pause and compare it afterwards. The fixture starts a level for each test,
 * and tests with several cases restart it.
 */
#include "run/RunTestSupport.h"

#include <gtest/gtest.h>

namespace updraft::test {
namespace {

constexpr int kLevel1 = 2;

class GameManagerTest : public ::testing::Test {
protected:
    void SetUp() override { game.start(kLevel1); }

    // Looks the instance up on each call, so it stays right after a restart.
    GameManager& manager() { return *GameManager::instance; }
    // All three must agree: the flag, the visible menu and the stopped time. running() leaves the
    // time scale out, and its callers compare that themselves.
    bool paused() { return manager().pause && game.pauseMenu()->activeSelf() && Time::timeScale() == 0.0f; }
    bool running() { return !manager().pause && !game.pauseMenu()->activeSelf(); }

    TinyGame game;
};

TEST_F(GameManagerTest, TheBackKeyPausesOnlyAfterTheFirstSecondWhileTheBalloonIsAlive) {
    struct Case {
        const char* name;
        int framesBefore;
        bool balloonAlive;
        bool pauses;
    };
    // Frame counts are one short of 30 and 90, the frames in 0.5 s and 1.5 s. The last case has
    // waited long enough, so only the missing balloon can prevent the pause.
    for (const Case& c : {Case{"at 0.5 s", 29, true, false}, Case{"at 1.5 s", 89, true, true},
                          Case{"balloon destroyed", 89, false, false}}) {
        SCOPED_TRACE(c.name);
        game.restart(kLevel1, c.balloonAlive);
        game.frames(c.framesBefore);
        game.back();
        EXPECT_EQ(GameManager::instance->pause, c.pauses);
        EXPECT_EQ(game.pauseMenu()->activeSelf(), c.pauses);
        EXPECT_EQ(Time::timeScale(), c.pauses ? 0.0f : 1.0f);
    }
}

TEST_F(GameManagerTest, TheBackKeyNeverClosesThePauseMenuOnlyResumeDoes) {
    game.seconds(1.5f);
    manager().OnPauseBtnClick();
    game.back();
    // Time is stopped but frames still run, so the second press comes well apart from the first.
    game.frames(30);
    game.back();
    EXPECT_TRUE(paused());
    manager().OnBackToGameBtnClick();
    EXPECT_TRUE(running());
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(GameManagerTest, TheCountdownHoldsTheBalloonAndSteeringForFiveSecondsAndStartsOverOnRecovery) {
    // Cleared first, so that the 5.0 read after one frame must have been put there by the
    // countdown.
    BalloonController::instance->startTimer = 0.0f;
    DragControl::instance->startTimer = 0.0f;
    game.frames(1);
    EXPECT_TRUE(game.countDown()->activeSelf());
    EXPECT_FLOAT_EQ(BalloonController::instance->startTimer, 5.0f);
    EXPECT_FLOAT_EQ(DragControl::instance->startTimer, 5.0f);
    // 1 + 288 frames are 4.82 s, still inside the five seconds; 18 more make 5.12 s, just past
    // them.
    game.seconds(4.8f);
    EXPECT_TRUE(game.countDown()->activeSelf());
    game.seconds(0.3f);
    EXPECT_FALSE(game.countDown()->activeSelf());

    // A recovery shortly after: the new countdown keeps the display up for its own full 5 s.
    game.seconds(1.0f);
    BalloonController::instance->startTimer = 0.0f;
    manager().StartCountDown();
    EXPECT_TRUE(game.countDown()->activeSelf());
    EXPECT_FLOAT_EQ(BalloonController::instance->startTimer, 5.0f);
    game.seconds(4.9f);
    EXPECT_TRUE(game.countDown()->activeSelf());
    game.seconds(0.2f);
    EXPECT_FALSE(game.countDown()->activeSelf());
}

TEST_F(GameManagerTest, RecoveryInsideARunningCountdownKeepsTheDisplayForTheNewFiveSeconds) {
    game.seconds(3.0f);
    manager().StartCountDown();
    // 5.5 s after the start, the first countdown would have ended, but the new one is only
    // halfway. Its own end comes between 2.5 s and 5.1 s after the recovery.
    game.seconds(2.5f);
    EXPECT_TRUE(game.countDown()->activeSelf());
    game.seconds(2.6f);
    EXPECT_FALSE(game.countDown()->activeSelf());
}

// Frames from the request until the time scale is back at 1; the scales seen on the way.
int framesUntilNormalSpeed(TinyGame& game, std::vector<float>& scales) {
    // Gives up after ten seconds of frames and returns -1, so a speed that does not come back
    // fails the test instead of hanging it. The last scale stored on success is the 1 itself.
    for (int n = 1; n <= 600; ++n) {
        game.frames(1);
        scales.push_back(Time::timeScale());
        if (Time::timeScale() == 1.0f) {
            return n;
        }
    }
    return -1;
}

TEST_F(GameManagerTest, SlowMotionDropsToAFifthForAFrameThenEasesBackInAboutTwoSeconds) {
    game.seconds(1.0f);
    manager().SlowMotion();
    std::vector<float> scales;
    int frames = framesUntilNormalSpeed(game, scales);
    // Stops here on -1 too, before the list is read.
    ASSERT_GT(frames, 2);
    EXPECT_FLOAT_EQ(scales[0], 0.2f);
    // Leaves out the last entry, which is exactly 1 and would fail the second check.
    for (size_t i = 1; i + 1 < scales.size(); ++i) {
        EXPECT_GT(scales[i], scales[i - 1]);
        EXPECT_LT(scales[i], 1.0f);
    }
    // The curve advances by scaled time, so it creeps at first and speeds up as the scale rises.
    // That is why it takes about two seconds of real frames.
    EXPECT_GE(frames / 60.0f, 1.9f);
    EXPECT_LE(frames / 60.0f, 2.0f);
    EXPECT_FALSE(manager().canSlowDownTime);
    EXPECT_EQ(manager().lerp, 0.0f);
}

TEST_F(GameManagerTest, ASecondRequestDuringASlowMotionResumesTheCurveWhereItStood) {
    game.seconds(1.0f);
    manager().SlowMotion();
    // One frame at a fifth and 59 of climbing bring lerp to about 0.3, a scale of about 0.44.
    game.frames(60);
    const float stood = manager().lerp;
    ASSERT_GT(stood, 0.2f);
    ASSERT_LT(stood, 0.9f);

    manager().SlowMotion();
    game.frames(1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.2f);
    // The frame that drops the speed does not move the curve. The next one adds its scaled length,
    // 0.2 / 60, and the scale jumps back to the value that belongs to lerp.
    EXPECT_FLOAT_EQ(manager().lerp, stood);
    game.frames(1);
    EXPECT_NEAR(manager().lerp, stood + 0.2f / 60.0f, 1e-5f);
    EXPECT_NEAR(Time::timeScale(), 0.2f + 0.8f * manager().lerp, 1e-5f);

    std::vector<float> scales;
    // From about 0.3 on, less than a second remains; a curve begun again at 0 would need nearly
    // two.
    EXPECT_LT(framesUntilNormalSpeed(game, scales), 60);
}

TEST_F(GameManagerTest, PauseFreezesTheCountdownAndTheSlowMotionUntilResume) {
    game.seconds(1.0f);
    manager().SlowMotion();
    game.frames(30);
    const float stood = manager().lerp;
    const float pauseTimer = manager().pauseTimer;
    manager().OnPauseBtnClick();
    // Twice the length of the countdown, so a timer that ignored the pause would have run out.
    game.seconds(10.0f);
    EXPECT_TRUE(paused());
    EXPECT_FLOAT_EQ(manager().lerp, stood);
    EXPECT_FLOAT_EQ(manager().pauseTimer, pauseTimer);
    EXPECT_TRUE(game.countDown()->activeSelf());

    manager().OnBackToGameBtnClick();
    game.frames(1);
    EXPECT_GT(manager().lerp, stood);
    // After the resume the scale follows from the kept lerp again, so the slow motion goes on from
    // its old place.
    EXPECT_NEAR(Time::timeScale(), 0.2f + 0.8f * manager().lerp, 1e-5f);
    EXPECT_TRUE(game.countDown()->activeSelf());
    game.seconds(5.0f);
    EXPECT_FALSE(game.countDown()->activeSelf());
}

TEST_F(GameManagerTest, ASlowMotionAskedForWhilePausedBeginsAfterTheResume) {
    game.seconds(1.5f);
    manager().OnPauseBtnClick();
    manager().SlowMotion();
    game.frames(60);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    // The request waits in this flag while time stands still. Resuming sets the speed to 1, and
    // the following frame carries the request out.
    EXPECT_TRUE(manager().slowDownTime);
    manager().OnBackToGameBtnClick();
    EXPECT_EQ(Time::timeScale(), 1.0f);
    game.frames(1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.2f);
}

TEST_F(GameManagerTest, LosingFocusPausesWheneverThePauseButtonCould) {
    struct Case {
        const char* name;
        int framesBefore;
        bool balloonAlive;
        bool changeBegun;
        bool pauses;
    };
    // Unlike the back key, a loss of focus pauses in the first second and without a balloon too.
    // It is refused once FadeIn has begun.
    for (const Case& c :
         {Case{"in the first second", 20, true, false, true}, Case{"in play", 200, true, false, true},
          Case{"balloon destroyed", 200, false, false, true},
          Case{"screen change begun", 200, true, true, false}}) {
        SCOPED_TRACE(c.name);
        game.restart(kLevel1, c.balloonAlive);
        game.frames(c.framesBefore);
        if (c.changeBegun) {
            Fader::instance->FadeIn();
        }
        game.world.broadcastFocus(false);
        EXPECT_EQ(GameManager::instance->pause, c.pauses);
        EXPECT_EQ(game.pauseMenu()->activeSelf(), c.pauses);
        EXPECT_EQ(Time::timeScale(), c.pauses ? 0.0f : 1.0f);
    }
}

TEST_F(GameManagerTest, AfterLosingFocusOnlyTheResumeButtonResumes) {
    game.seconds(2.0f);
    manager().SlowMotion();
    game.frames(10);
    const float stood = manager().lerp;
    game.world.broadcastFocus(false);
    // Sent twice on purpose: the repeat must not call for a second resume or disturb the stored
    // curve. Getting focus back changes nothing either.
    game.world.broadcastFocus(false);
    game.frames(5);
    game.world.broadcastFocus(true);
    game.seconds(3.0f);
    EXPECT_TRUE(paused());
    EXPECT_FLOAT_EQ(manager().lerp, stood);
    EXPECT_EQ(TinyGame::soundMixer(), Mixer::kSilentDb);

    manager().OnBackToGameBtnClick();
    EXPECT_TRUE(running());
    // Right after the resume the scale is 1, though a slow motion was under way; no frame has run
    // yet to apply the curve.
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(TinyGame::soundMixer(), 0.0f);
}

TEST_F(GameManagerTest, TheFirstFrameRestoresTheEffectsUnlessFocusWasLostBeforeIt) {
    for (bool lostFocus : {false, true}) {
        SCOPED_TRACE(lostFocus);
        game.restart(kLevel1);
        // Silenced by hand, so that 0.0 at the end shows the effects were really restored.
        Mixer::setFloat(MixerParameters::Sound, Mixer::kSilentDb);
        if (lostFocus) {
            // Called before any frame has run, so the pause is already in force when the first
            // frame would bring the sound back.
            manager().onFocusChanged(false);
        }
        // Longer than the five seconds of the countdown, so its display is gone unless time was
        // stopped.
        game.seconds(6.0f);
        EXPECT_EQ(TinyGame::soundMixer(), lostFocus ? Mixer::kSilentDb : 0.0f);
        EXPECT_EQ(paused(), lostFocus);
        // Frozen from its start, the countdown is still showing.
        EXPECT_EQ(game.countDown()->activeSelf(), lostFocus);
    }
}

} // namespace
} // namespace updraft::test
