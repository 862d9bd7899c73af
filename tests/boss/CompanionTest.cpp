/*
 * Checks the boss companion through a CompanionWorld, a fresh world that a test or table case
 * builds with the companion already started. The tests write public fields or call the companion's
 * and balloon's methods directly, run simulated frames, then read the flags, sprites, effects and
 * gauge back. Two flags carry most of the story: standBy is true while the companion is ready for
 * a command, and corrOnce drops when its dive or the balloon's fall ends its flight. Both come
 * back after the recharge or a call to Recover. Time is simulated at 60 frames a second, so waits
 * translate exactly into frame counts.
 */
#include "tests/boss/CompanionTestWorld.h"

#include "platform/core/Random.h"

#include <gtest/gtest.h>

#include <set>

namespace updraft::test {
namespace {

struct Upgrade {
    std::optional<int> level;
    bool tutorial;
    bool present;
    float recoverTime;
};

// Levels of zero or less, or no saved level, leave the companion's object inactive unless the
// tutorial is on. The recharge shrinks from 55 s at level 1 to 15 s at level 8, and level 12 gives
// the same 15 s, so higher levels gain nothing more. The tutorial's 5 s wins even over level 8.
TEST(CompanionTest, TheUpgradeLevelDecidesPresenceAndRechargeAndTheTutorialAlwaysHasAFiveSecondOne) {
    const Upgrade upgrades[] = {{std::nullopt, false, false, 0.0f},
                                {0, false, false, 0.0f},
                                {-2, false, false, 0.0f},
                                {1, false, true, 55.0f},
                                {5, false, true, 30.0f},
                                {8, false, true, 15.0f},
                                {12, false, true, 15.0f},
                                {0, true, true, 5.0f},
                                {8, true, true, 5.0f}};
    for (const Upgrade& u : upgrades) {
        CompanionWorld w({u.level, u.tutorial});
        // The -99 appears only in the failure message, to tell an unsaved level from a saved zero.
        const std::string c =
            "level " + std::to_string(u.level.value_or(-99)) + (u.tutorial ? " tutorial" : "");
        EXPECT_EQ(w.companion->object().activeSelf(), u.present) << c;
        if (u.present) {
            EXPECT_EQ(w.companion->recoverTime, u.recoverTime) << c;
            EXPECT_EQ(w.companion->posNum, 2) << c;
            EXPECT_EQ(w.companion->rend->sortingOrder, -1) << c;
            EXPECT_EQ(w.companion->tail->sortingOrder, -2) << c;
            EXPECT_FALSE(w.blast->activeSelf()) << c;
        }
        // The gauge depends on the level alone. With level 0 in the tutorial the companion is
        // present, yet its gauge stays locked.
        EXPECT_EQ(w.gauge->companionUnlocked, u.level.value_or(0) > 0) << c;
    }
}

struct LaneChange {
    bool left;
    int posNum;
    float x;
    int lanePoint;
};

TEST(CompanionTest, EveryLaneChangeClearsTheDuckAndPutsTheCompanionInFrontInTheMiddleBehindOutside) {
    // The companion takes a lane beside the one the balloon is heading for. Left from lane 2 sends
    // the balloon to the middle and the companion to 2; Right from lane 1 sends the balloon to 2
    // and the companion to the middle. The rows with x at -0.1 and 0.1 keep the lane number but
    // put the balloon just past the centre, and the result must not change.
    const LaneChange changes[] = {{true, 0, -1.5f, 1}, {true, 1, 0.0f, 1},   {true, 2, 1.5f, 2},
                                  {true, 2, -0.1f, 2}, {false, 0, -1.5f, 0}, {false, 0, 0.1f, 0},
                                  {false, 1, 0.0f, 1}, {false, 2, 1.5f, 1}};
    CompanionWorld w;
    for (const LaneChange& c : changes) {
        w.p.balloon->posNum = c.posNum;
        w.p.placeBalloon({c.x, 0.0f, 0.0f});
        // Set again for each row, because the lane change under test clears it.
        w.companion->hide = true;
        c.left ? w.p.balloon->Left() : w.p.balloon->Right();
        EXPECT_FALSE(w.companion->hide);
        EXPECT_EQ(w.companion->posNum, c.lanePoint) << (c.left ? "Left from " : "Right from ") << c.posNum;
        // Lane point 1 is the middle. The tail is drawn one order below the body in both cases, 3
        // under 4 in front and -2 under -1 behind.
        const bool front = c.lanePoint == 1;
        EXPECT_EQ(w.companion->rend->sortingOrder, front ? 4 : -1);
        EXPECT_EQ(w.companion->tail->sortingOrder, front ? 3 : -2);
    }
}

struct Taps {
    int framesBetween;
    bool swipeFirst;
    float timeScale;
    bool launched;
};

TEST(CompanionTest, ADoubleTapWithinThreeTenthsAtNormalSpeedAfterATapLaunchesIt) {
    // At 60 frames a second, 15 frames are 0.25 s and 21 are 0.35 s, one on each side of the 0.3 s
    // limit. The other two rows keep the good interval and spoil one condition each: the first
    // touch is a swipe, or time runs at half speed.
    const Taps cases[] = {
        {15, false, 1.0f, true}, {21, false, 1.0f, false}, {15, true, 1.0f, false}, {15, false, 0.5f, false}};
    for (const Taps& t : cases) {
        CompanionWorld w;
        w.seconds(1.0f);
        Time::setTimeScale(t.timeScale);
        const Vec3 at{0.5f, -2.0f, 0.0f};
        w.p.press(at);
        // Letting go one unit to the right turns the first touch into a swipe, which must not
        // count as the first tap.
        w.p.release(t.swipeFirst ? at + Vec3{1.0f, 0.0f, 0.0f} : at);
        w.frames(t.framesBetween - 2);
        // A single tap must leave the companion waiting, so a launch seen below comes from the
        // second press.
        EXPECT_TRUE(w.companion->standBy);
        w.p.press(at);
        EXPECT_EQ(!w.companion->standBy, t.launched) << t.framesBetween << " frames, swipe " << t.swipeFirst;
        // The time scale is static and outlives this world. Left at 0.5 it would slow the next
        // case and later tests.
        Time::setTimeScale(1.0f);
    }
}

TEST(CompanionTest, TheDiveBlowsUpBesideTheBalloonAndACommandWhileRechargingChangesNothing) {
    CompanionWorld w;
    w.companion->Atack();
    int frames = 0;
    // The flag is tested before the counter, so when the dive ends, frames holds exactly the
    // number of frames run; the recharge sum below relies on that. The limit of 120 keeps a dive
    // that never ends from hanging the test.
    while (w.companion->corrOnce && frames++ < 120) {
        w.frames(1);
    }
    ASSERT_FALSE(w.companion->corrOnce);
    EXPECT_LT(distance(w.position(), w.p.balloonPosition()), 0.2f);
    EXPECT_FALSE(w.companion->rend->enabled());
    EXPECT_FALSE(w.companion->tail->isPlaying());
    EXPECT_TRUE(w.dive->isPlaying());
    // The blast comes after the dive, not with it: still off in the frame the dive ends, on by 0.3
    // s later.
    EXPECT_FALSE(w.blast->activeSelf());
    w.seconds(0.3f);
    EXPECT_TRUE(w.blast->activeSelf());
    EXPECT_TRUE(w.blastSounded());
    EXPECT_TRUE(w.game->slowDownTime);
    EXPECT_TRUE(w.burst->isPlaying());
    EXPECT_TRUE(w.faces[1]->activeSelf()) << "the balloon looks confident";
    EXPECT_FALSE(w.faces[0]->activeSelf());
    // Given in the middle of the recharge. It must neither start another dive nor restart the
    // recharge clock.
    w.companion->Atack();
    w.seconds(1.05f);
    EXPECT_FALSE(w.blast->activeSelf());
    EXPECT_FALSE(w.companion->corrOnce) << "no second blast";
    EXPECT_FALSE(w.companion->standBy);
    // The recharge counts from the command: 55 s at level 1.
    w.seconds(55.0f - 1.35f - static_cast<float>(frames) / 60.0f - 0.1f);
    // The waits so far add up to 54.9 s since the first command: the dive's frames, 0.3 + 1.05 =
    // 1.35 s, and the remainder. The next 0.2 s crosses 55 s. Had the second command restarted the
    // clock, the companion would still be recharging at 55.1 s.
    EXPECT_FALSE(w.companion->standBy);
    w.seconds(0.2f);
    EXPECT_TRUE(w.companion->standBy);
    EXPECT_TRUE(w.companion->corrOnce);
    EXPECT_TRUE(w.companion->rend->enabled());
    EXPECT_TRUE(w.companion->tail->isPlaying());
    EXPECT_FALSE(w.dive->isPlaying());
    EXPECT_FALSE(w.burst->isPlaying());
}

TEST(CompanionTest, ItBurstsWithTheBalloonWithoutABlastAndIsReadyAtOnceAfterTheRecovery) {
    CompanionWorld w;
    w.p.balloon->balloonAlive = false;
    // The flag was written directly, so a frame has to pass before the companion notices the fall.
    w.frames(1);
    EXPECT_FALSE(w.companion->corrOnce);
    EXPECT_FALSE(w.companion->rend->enabled());
    const Vec3 at = w.position();
    w.seconds(1.5f);
    EXPECT_FALSE(w.blast->activeSelf());
    EXPECT_FALSE(w.blastSounded());
    EXPECT_FALSE(w.game->slowDownTime);
    EXPECT_FALSE(w.faces[1]->activeSelf());
    EXPECT_EQ(w.position(), at) << "it stops with the balloon";
    w.p.balloon->balloonAlive = true;
    w.companion->Recover();
    // No frame runs between Recover and these checks, so the companion has to be ready when the
    // call returns.
    EXPECT_TRUE(w.companion->standBy);
    EXPECT_TRUE(w.companion->corrOnce);
    EXPECT_TRUE(w.companion->rend->enabled());
}

TEST(CompanionTest, ARecoveryEndsARechargeAndPicksALanePointBesideTheBalloon) {
    CompanionWorld w;
    w.companion->Atack();
    // Three seconds into a 55 s recharge, so it is Recover that ends it and not the clock.
    w.seconds(3.0f);
    w.companion->Recover();
    EXPECT_TRUE(w.companion->standBy);
    EXPECT_EQ(w.companion->recoverTimer, 0.0f);
    // With the balloon in an outer lane, the middle is the one lane beside it, so the choice is
    // fixed.
    for (int lane : {0, 2}) {
        w.p.balloon->posNum = lane;
        w.companion->Recover();
        EXPECT_EQ(w.companion->posNum, 1);
    }
    w.p.balloon->posNum = 1;
    std::set<int> lanes;
    // From the middle both outer lanes are possible and the pick varies. The set must hold 0 and 2
    // after 40 draws and must not hold 1, the balloon's own lane.
    for (int i = 0; i < 40; ++i) {
        w.companion->Recover();
        lanes.insert(w.companion->posNum);
    }
    EXPECT_EQ(lanes, (std::set<int>{0, 2}));
}

TEST(CompanionTest, AHazardMakesItDuckAndTheNextSendsItToALaneAwayFromIt) {
    CompanionWorld w;
    w.seconds(2.0f);
    w.companion->onBeginTouch(w.hazard("Coin", {}));
    EXPECT_FALSE(w.companion->hide);
    // Each round starts and ends with the companion in lane 2 and not ducked. The first touch
    // makes it duck, the second sends it away from a hazard on its left, which from lane 2 means
    // staying there, so the next tag starts from the same state.
    for (const char* tag : {"Enemy", "Cliff", "BalloonBomb", "Boss"}) {
        w.companion->onBeginTouch(w.hazard(tag, {}));
        EXPECT_TRUE(w.companion->hide) << tag;
        w.companion->ChangePosition(1);
        EXPECT_EQ(w.companion->posNum, 2) << "no lane change while ducked";
        w.seconds(1.0f);
        // It trails the sinking balloon's hiding place by a smoothing lag.
        EXPECT_LT(distance(w.position(), w.hidePosition->position()), 0.05f) << tag;
        w.companion->onBeginTouch(w.hazard(tag, w.position() + Vec3{-1.0f, 0.0f, 0.0f}));
        EXPECT_FALSE(w.companion->hide);
        EXPECT_EQ(w.companion->posNum, 2) << "away from a hazard on its left";
    }
    w.companion->onBeginTouch(w.hazard("Enemy", {}));
    w.companion->onBeginTouch(w.hazard("Enemy", w.position() + Vec3{1.0f, 0.0f, 0.0f}));
    EXPECT_EQ(w.companion->posNum, 0) << "away from a hazard on its right";
    w.p.placeBalloon({1.5f, 0.0f, 0.0f});
    // The first touch ducks and the second picks the lane. With the balloon at x 1.5 the companion
    // goes to the middle.
    w.companion->onBeginTouch(w.hazard("Enemy", {}));
    w.companion->onBeginTouch(w.hazard("Enemy", {}));
    EXPECT_EQ(w.companion->posNum, 1) << "the balloon off centre";
}

TEST(CompanionTest, NoHazardTouchesItWhileItDivesOrRecharges) {
    CompanionWorld w;
    w.companion->Atack();
    // This touch lands before a frame of the dive has run; the one below comes two seconds later,
    // inside the 55 s recharge.
    w.companion->onBeginTouch(w.hazard("Enemy", {}));
    w.seconds(2.0f);
    w.companion->onBeginTouch(w.hazard("Enemy", {}));
    EXPECT_FALSE(w.companion->hide);
}

TEST(CompanionTest, TheGaugeFillsDuringARechargeRestartsIfFullTooSoonAndHidesWhenDoneOrTheBalloonFalls) {
    CompanionWorld w;
    EXPECT_EQ(w.gauge->fill, 55.0f);
    w.companion->Atack();
    w.frames(1);
    EXPECT_TRUE(w.gauge->timerGO->activeSelf());
    EXPECT_TRUE(w.gauge->charge);
    w.seconds(11.0f);
    // About 11 s of the 55 s have passed, and 11 / 55 = 0.2.
    EXPECT_NEAR(w.gauge->timerImage->fillAmount, 0.2f, 0.01f);
    w.gauge->fill = 5.0f;
    // The charge stands near 0.2 of a full dial. With fill at 5 s the missing 0.8 takes about 4 s,
    // so after 4.1 s the dial has just been full and has begun again near zero.
    w.seconds(4.1f);
    EXPECT_TRUE(w.gauge->charge) << "full, then at once empty again";
    EXPECT_LT(w.gauge->currentCharge, 0.1f);
    w.companion->Recover();
    w.frames(1);
    EXPECT_FALSE(w.gauge->timerGO->activeSelf());
    EXPECT_FALSE(w.gauge->charge);

    w.companion->Atack();
    w.frames(2);
    // Fatal on failure, since the check that the dial disappears means nothing unless it was
    // showing first.
    ASSERT_TRUE(w.gauge->timerGO->activeSelf());
    w.p.balloon->balloonAlive = false;
    w.frames(1);
    EXPECT_FALSE(w.gauge->timerGO->activeSelf());
}

TEST(CompanionTest, WithoutTheUpgradeTheGaugeNeverShowsEvenInTheTutorial) {
    // Level 0 with the tutorial on gives a companion that works while its gauge is locked. The two
    // waits make 6 s, so the first check falls inside the 5 s recharge and the last one after it.
    CompanionWorld w({0, true});
    w.companion->Atack();
    w.seconds(2.0f);
    EXPECT_FALSE(w.companion->standBy);
    EXPECT_FALSE(w.gauge->timerGO->activeSelf());
    w.seconds(4.0f);
    EXPECT_TRUE(w.companion->standBy) << "the tutorial's five-second recharge";
}

} // namespace
} // namespace updraft::test
