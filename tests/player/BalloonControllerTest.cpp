/*
 * Checks how the balloon's controller turns swipes and direct calls into lane changes, boosts,
 * tilt, flames and sounds. Tests about motion call startFlying and then step frames, while tests
 * about a single decision call freezeBalloon, set the controller's fields by hand and read them
 * back after the command. Times are checked by counting fixed frames, so tolerances are mostly
 * about one frame's step. Worlds are not shared between tests, and the tables build a new one for
 * each row except the flame table, which resets its one world before each switch.
 */
#include "player/PlayerTestWorld.h"

#include <gtest/gtest.h>

namespace updraft::test {
namespace {

enum class Swipe { Left, Right, Up, Down };

const Vec3 kSwipeStart{0.5f, 1.0f};

// Moves half a unit along one axis from the start (0.5, 1.0): Left ends at (0.0, 1.0), Down at
// (0.5, 0.5). Down leaves the switch and uses the last return, so the function has a result on
// every path.
Vec3 swipeEnd(Swipe s) {
    switch (s) {
    case Swipe::Left:
        return kSwipeStart + Vec3{-0.5f, 0.0f};
    case Swipe::Right:
        return kSwipeStart + Vec3{0.5f, 0.0f};
    case Swipe::Up:
        return kSwipeStart + Vec3{0.0f, 0.5f};
    case Swipe::Down:
        break;
    }
    return kSwipeStart + Vec3{0.0f, -0.5f};
}

void swipe(PlayerWorld& w, Swipe s) {
    w.swipe(kSwipeStart, swipeEnd(s));
}

// Steps the world until the boost flag drops and returns the number of frames, 0 if no boost is
// running. The limit of 600 frames keeps a boost that never ends from hanging the test; the
// caller's time check then fails.
int framesWhileBoosting(PlayerWorld& w) {
    int n = 0;
    while (w.balloon->boost && n < 600) {
        w.frames(1);
        ++n;
    }
    return n;
}

// A saved engine level, which may lie outside 0 to 8, and the values the controller must take for
// it.
struct EngineCase {
    int stored;
    float speed;
    float boostTime;
};

TEST(BalloonControllerTest, FirstFrameTakesTheStoredEngineLevelsSpeedsAndTheMiddleLane) {
    // The last two rows are damaged saves: they take the nearest end of the tables.
    const EngineCase cases[] = {{0, 0.85f, 1.5f}, {1, 0.9f, 1.5f},  {2, 0.95f, 1.4f}, {3, 1.0f, 1.35f},
                                {4, 1.25f, 1.3f}, {5, 1.3f, 1.3f},  {6, 1.4f, 1.3f},  {7, 1.5f, 1.3f},
                                {8, 1.6f, 1.3f},  {12, 1.6f, 1.3f}, {-3, 0.85f, 1.5f}};
    for (const EngineCase& c : cases) {
        PlayerWorld w(PlayerWorldOptions{.engineLvl = c.stored});
        SCOPED_TRACE(c.stored);
        // The level keeps the stored number; only the table lookup is held to the valid range. A
        // stored 12 stays 12 but gives speed 1.6 and boost time 1.3, the values of level 8.
        EXPECT_EQ(w.balloon->engineLvl, c.stored);
        EXPECT_FLOAT_EQ(w.balloon->horSpeed, c.speed);
        EXPECT_FLOAT_EQ(w.balloon->verSpeed, c.speed);
        EXPECT_FLOAT_EQ(w.balloon->boostTime, c.boostTime);
        EXPECT_TRUE(w.balloon->balloonAlive);
        EXPECT_TRUE(w.balloon->oneTimeReset);
        // Lanes are numbered 0 to 2 from left to right, so 1 is the middle.
        EXPECT_EQ(w.balloon->posNum, 1);
        EXPECT_TRUE(w.sideEnginesGO->activeSelf());
    }
}

TEST(BalloonControllerTest, HoldsStillUntilItsStartTimerRunsOut) {
    PlayerWorld w;
    w.balloon->ResetStartTimer();
    // The command is given while the timer runs and is kept, not dropped: the balloon starts
    // moving right as soon as the 5 s are over.
    w.balloon->Right();
    w.seconds(4.9f);
    // Compared exactly, since neither the lane change nor gravity may move the balloon during the
    // wait.
    EXPECT_EQ(w.balloonPosition(), Vec3{});
    w.seconds(0.2f);
    EXPECT_GT(w.balloonPosition().x, 0.0f);
    EXPECT_LT(w.balloonPosition().y, 0.0f);
}

TEST(BalloonControllerTest, AnUpSwipeAtEngineZeroClimbsSpeedTimesBoostLength) {
    PlayerWorld w;
    w.startFlying();
    swipe(w, Swipe::Up);
    ASSERT_TRUE(w.balloon->boost);
    ASSERT_TRUE(w.balloon->boostUp);
    const float y0 = w.balloonPosition().y;
    const int frames = framesWhileBoosting(w);
    EXPECT_NEAR(frames * kFrame, 1.5f, kFrame + 1e-4f);
    // The expected climb is 0.85 * 1.5 = 1.275, and gravity takes nothing off it. The tolerance is
    // one frame's step, about 0.014, because the boost may end a frame early or late.
    EXPECT_NEAR(w.balloonPosition().y - y0, 0.85f * 1.5f, 0.85f * kFrame + 1e-4f);
}

TEST(BalloonControllerTest, ASecondUpSwipeDuringTheBoostRestartsIt) {
    PlayerWorld w;
    w.startFlying();
    swipe(w, Swipe::Up);
    const float y0 = w.balloonPosition().y;
    w.seconds(1.0f);
    swipe(w, Swipe::Up);
    ASSERT_TRUE(w.balloon->boost);
    const int frames = framesWhileBoosting(w);
    // The boost time starts over and is not added to what was left. About half a second remained
    // of the first boost, yet the count is again 1.5 s and not 2 s.
    EXPECT_NEAR(frames * kFrame, 1.5f, kFrame + 1e-4f);
    // The climb from y0 covers the first second, the two frames the second swipe takes, during
    // which the first boost still lifts, and the full new boost: about 2.533 s, or 2.153 units at
    // speed 0.85.
    const float boosted = 1.0f + 2 * kFrame + 1.5f;
    EXPECT_NEAR(w.balloonPosition().y - y0, 0.85f * boosted, 0.85f * kFrame + 1e-4f);
}

// A height, the swipe made there and whether it may start a boost. Each limit blocks only the
// swipe that leads past it.
struct LimitCase {
    const char* name;
    float y;
    Swipe swipe;
    bool boosts;
};

TEST(BalloonControllerTest, NoBoostStartsAtTheFloorOrTheCeiling) {
    const LimitCase cases[] = {
        {"down at the floor", kBottomY, Swipe::Down, false},
        {"down above the floor", kBottomY + 0.5f, Swipe::Down, true},
        {"up at the ceiling", kTopY, Swipe::Up, false},
        {"up below the ceiling", kTopY - 0.5f, Swipe::Up, true},
    };
    for (const LimitCase& c : cases) {
        PlayerWorld w;
        SCOPED_TRACE(c.name);
        w.freezeBalloon();
        w.placeBalloon({0.0f, c.y});
        swipe(w, c.swipe);
        EXPECT_EQ(w.balloon->boost, c.boosts);
        // boostUp tells the direction, so a downward boost sets boost and leaves boostUp false.
        EXPECT_EQ(w.balloon->boostUp, c.boosts && c.swipe == Swipe::Up);
    }
}

TEST(BalloonControllerTest, WithoutABoostItSinksAtGravityAndRestsOnTheFloor) {
    PlayerWorld w;
    w.startFlying();
    w.seconds(1.0f);
    // The sink rate is 0.35 units per second, counted from the start height of 0.
    EXPECT_NEAR(w.balloonPosition().y, -0.35f, 1e-4f);

    w.placeBalloon({0.0f, kBottomY});
    w.seconds(1.0f);
    // Exact equality holds because a balloon at the floor takes no step at all.
    EXPECT_EQ(w.balloonPosition().y, kBottomY);

    // The floor is tested before the step, so the last step may end just below it.
    w.placeBalloon({0.0f, kBottomY + 0.001f});
    w.seconds(1.0f);
    // One step is 0.35 / 60, about 0.0058. From 0.001 above the floor that single step ends about
    // 0.0048 below it, and the balloon then stays there.
    EXPECT_NEAR(w.balloonPosition().y, kBottomY + 0.001f - 0.35f * kFrame, 1e-5f);
}

// The lane number and actual x before a swipe, and the lane number expected after it. The two can
// disagree because posNum already names the target lane while the balloon is still crossing.
struct LaneCase {
    const char* name;
    int before;
    float x;
    Swipe swipe;
    int after;
};

// A swipe back from an outer lane normally picks the middle, but the middle is skipped if the
// balloon is still on the far side of it. With posNum 2 and x = -0.1 a left swipe gives lane 0,
// since lane 1 would send the balloon right; at exactly x = 0 it gives lane 1.
TEST(BalloonControllerTest, LaneChoiceFollowsTheLaneAndTheBalloonsSide) {
    const LaneCase cases[] = {
        {"left from the middle", 1, 0.0f, Swipe::Left, 0},
        {"left in the left lane", 0, kLeftLaneX, Swipe::Left, 0},
        {"left from the right lane", 2, kRightLaneX, Swipe::Left, 1},
        {"left from the right lane, at the middle", 2, 0.0f, Swipe::Left, 1},
        {"left from the right lane, past the middle", 2, -0.1f, Swipe::Left, 0},
        {"right from the left lane", 0, kLeftLaneX, Swipe::Right, 1},
        {"right from the left lane, at the middle", 0, 0.0f, Swipe::Right, 1},
        {"right from the left lane, still right of the middle", 0, 0.1f, Swipe::Right, 2},
        {"right from the middle", 1, 0.0f, Swipe::Right, 2},
        {"right in the right lane", 2, kRightLaneX, Swipe::Right, 2},
    };
    for (const LaneCase& c : cases) {
        PlayerWorld w;
        SCOPED_TRACE(c.name);
        w.freezeBalloon();
        w.balloon->posNum = c.before;
        w.placeBalloon({c.x, 0.0f});
        // The tilt fields start with values that differ from the expected ones, so the checks
        // below can pass only if the swipe itself wrote them.
        w.balloon->object().setRotation(3.0f);
        w.balloon->resetRotation = true;
        w.balloon->lerpRot = 0.7f;
        swipe(w, c.swipe);
        EXPECT_EQ(w.balloon->posNum, c.after);
        // Even a swipe that keeps the lane restarts the tilt from the current angle.
        EXPECT_TRUE(w.balloon->oneTime);
        EXPECT_FALSE(w.balloon->resetRotation);
        EXPECT_EQ(w.balloon->lerpRot, 0.0f);
        EXPECT_FLOAT_EQ(w.balloon->oldRotZ, 3.0f);
    }
}

// Each swipe would change at least one of these fields on a living balloon, so unchanged values
// show that the command was refused.
TEST(BalloonControllerTest, ADestroyedBalloonTakesNoCommand) {
    for (Swipe s : {Swipe::Left, Swipe::Right, Swipe::Up, Swipe::Down}) {
        PlayerWorld w;
        w.freezeBalloon();
        w.balloon->balloonAlive = false;
        swipe(w, s);
        EXPECT_EQ(w.balloon->posNum, 1);
        EXPECT_FALSE(w.balloon->oneTime);
        EXPECT_FALSE(w.balloon->boost);
    }
}

// One name for each engine call with its arguments, so that a table row can hold the call as data.
enum class Switch { MainOn, MainOff, DoubleOn, DoubleOff, SideLeft, SideRight, SideOff };

void apply(BalloonController& b, Switch s) {
    switch (s) {
    case Switch::MainOn:
        return b.MainEngineSwitch(true);
    case Switch::MainOff:
        return b.MainEngineSwitch(false);
    case Switch::DoubleOn:
        return b.SideDoubleEngineSwitch(true);
    case Switch::DoubleOff:
        return b.SideDoubleEngineSwitch(false);
    case Switch::SideLeft:
        // The second argument is true for a move to the left. The flame that grows is the one on
        // the opposite index: left raises side1, right raises side0.
        return b.SideEngineSwitch(true, true);
    case Switch::SideRight:
        return b.SideEngineSwitch(true, false);
    case Switch::SideOff:
        return b.SideEngineSwitch(false, false);
    }
}

// Differs from every rate the switches set (3, 20, 30 and 200), so a flame still at this value was
// not written to.
constexpr float kUntouched = 99.0f;

// Expected state after one switch. The sound is a pointer to member, so rows can be written before
// a world exists and are resolved against it with w.*c.sound.
struct FlameCase {
    const char* name;
    Switch op;
    float main;
    float side0;
    float side1;
    const char* sideSpace; // nullptr: unchanged
    SoundSource* PlayerWorld::*sound;
    bool soundOn;
};

// Each switch drives one sound and its own flames' rates, but MainEngineSwitch also changes the
// simulation space of the side flames, never that of the main ones. Side off is the one call that
// leaves the space alone.
TEST(BalloonControllerTest, FlameSwitchesSetRatesSpacesAndSounds) {
    const FlameCase cases[] = {
        {"main on", Switch::MainOn, 200.0f, kUntouched, kUntouched, "world", &PlayerWorld::soundVer, true},
        {"main off", Switch::MainOff, 30.0f, kUntouched, kUntouched, "local", &PlayerWorld::soundVer, false},
        {"double on", Switch::DoubleOn, kUntouched, 20.0f, 20.0f, "local", &PlayerWorld::soundDouble, true},
        {"double off", Switch::DoubleOff, kUntouched, 3.0f, 3.0f, "world", &PlayerWorld::soundDouble, false},
        {"side left", Switch::SideLeft, kUntouched, 3.0f, 20.0f, "local", &PlayerWorld::soundHor, true},
        {"side right", Switch::SideRight, kUntouched, 20.0f, 3.0f, "local", &PlayerWorld::soundHor, true},
        {"side off", Switch::SideOff, kUntouched, 3.0f, 3.0f, nullptr, &PlayerWorld::soundHor, false},
    };
    PlayerWorld w;
    w.freezeBalloon();
    SoundSource* sounds[] = {w.soundVer, w.soundHor, w.soundDouble};
    ParticleEffect* flames[] = {w.main0, w.main1, w.side0, w.side1};
    for (const FlameCase& c : cases) {
        // From both states, so that a setting left alone is told from one set to the same value.
        for (bool before : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (before ? ", all on before" : ", all off before"));
            // The starting space changes along with the sounds. For side off the expected space is
            // therefore local in one pass and world in the other, which a switch that set a fixed
            // space could not meet.
            const char* spaceBefore = before ? "world" : "local";
            for (ParticleEffect* f : flames) {
                f->emissionRate = kUntouched;
                f->simulationSpace = spaceBefore;
            }
            for (SoundSource* s : sounds) {
                before ? s->Play() : s->Stop();
            }
            apply(*w.balloon, c.op);
            EXPECT_EQ(w.main0->emissionRate, c.main);
            EXPECT_EQ(w.main1->emissionRate, c.main);
            EXPECT_EQ(w.side0->emissionRate, c.side0);
            EXPECT_EQ(w.side1->emissionRate, c.side1);
            const char* space = c.sideSpace != nullptr ? c.sideSpace : spaceBefore;
            EXPECT_EQ(w.side0->simulationSpace, space);
            EXPECT_EQ(w.side1->simulationSpace, space);
            EXPECT_EQ(w.main0->simulationSpace, spaceBefore);
            for (SoundSource* s : sounds) {
                // Only the row's own sound may change; the other two must keep the state they had
                // before the call.
                EXPECT_EQ(s->isPlaying(), s == w.*c.sound ? c.soundOn : before) << s->object().name();
            }
        }
    }
}

TEST(BalloonControllerTest, ABoostPlaysTheMainEngineSoundOnceAndStopsItAtTheEnd) {
    PlayerWorld w;
    w.startFlying();
    swipe(w, Swipe::Up);
    // One second is still inside the 1.5 s boost, so sound and flames are read while it runs.
    w.seconds(1.0f);
    EXPECT_TRUE(w.soundVer->isPlaying());
    EXPECT_EQ(w.soundVer->playCount(), 1u) << "switched on every frame, but not restarted";
    EXPECT_EQ(w.main0->emissionRate, 200.0f);
    framesWhileBoosting(w);
    EXPECT_FALSE(w.soundVer->isPlaying());
    EXPECT_EQ(w.main0->emissionRate, 30.0f);
}

TEST(BalloonControllerTest, ASwipeClearsTheSideFlamesAtTheNextSwitchOnly) {
    PlayerWorld w;
    w.freezeBalloon();
    // Half a second of emission gives the side flames particles; without them the zero counts
    // below would prove nothing.
    w.frames(30);
    ASSERT_GT(w.side0->particleCount(), 0);
    ASSERT_GT(w.side1->particleCount(), 0);
    const int mainParticles = w.main0->particleCount();

    // The flag is set by hand as a request. The next MainEngineSwitch clears the side flames,
    // leaves the main ones and lowers the flag, so the later call lets new side particles live.
    w.balloon->clearParticlesOnce = true;
    w.balloon->MainEngineSwitch(false);
    EXPECT_EQ(w.side0->particleCount(), 0);
    EXPECT_EQ(w.side1->particleCount(), 0);
    EXPECT_EQ(w.main0->particleCount(), mainParticles);
    EXPECT_FALSE(w.balloon->clearParticlesOnce);

    w.frames(30);
    w.balloon->MainEngineSwitch(false);
    EXPECT_GT(w.side0->particleCount(), 0);
}

// The full tilt in degrees, positive to the right, the x of the target lane, and the rates of both
// side flames while they push.
struct TiltCase {
    const char* name;
    Swipe swipe;
    float tilt;
    float laneX;
    float pushing0;
    float pushing1;
};

TEST(BalloonControllerTest, TiltsTowardTheNewLaneIn05sAndStraightensOnArrival) {
    const TiltCase cases[] = {
        {"right", Swipe::Right, 5.0f, kRightLaneX, 20.0f, 3.0f},
        {"left", Swipe::Left, -5.0f, kLeftLaneX, 3.0f, 20.0f},
    };
    for (const TiltCase& c : cases) {
        PlayerWorld w;
        SCOPED_TRACE(c.name);
        w.startFlying();
        swipe(w, c.swipe);
        // The tilt is linear over 0.5 s, so half the time gives 2.5 of the 5 degrees. The lane has
        // to be farther than the 0.425 units covered by then at speed 0.85, or straightening would
        // begin before the full tilt is read.
        w.seconds(0.25f);
        EXPECT_NEAR(w.balloonAngle(), c.tilt * 0.5f, 0.2f);
        w.seconds(0.25f);
        EXPECT_NEAR(w.balloonAngle(), c.tilt, 1e-4f);
        EXPECT_EQ(w.side0->emissionRate, c.pushing0);
        EXPECT_EQ(w.side1->emissionRate, c.pushing1);
        EXPECT_TRUE(w.soundHor->isPlaying());

        int frames = 0;
        while (w.balloonPosition().x != c.laneX && frames < 600) {
            w.frames(1);
            ++frames;
        }
        ASSERT_EQ(w.balloonPosition().x, c.laneX) << "the last step lands exactly on the anchor";
        // Straightening may already have begun in the arrival frame. One frame of it is 5 / 30,
        // about 0.17 degrees, which the wider tolerance allows for.
        EXPECT_NEAR(w.balloonAngle(), c.tilt, 0.5f);
        w.seconds(0.25f);
        EXPECT_NEAR(w.balloonAngle(), c.tilt * 0.5f, 0.5f);
        w.seconds(0.25f);
        EXPECT_NEAR(w.balloonAngle(), 0.0f, 1e-4f);
        EXPECT_EQ(w.side0->emissionRate, 3.0f);
        EXPECT_EQ(w.side1->emissionRate, 3.0f);
        EXPECT_FALSE(w.soundHor->isPlaying());
    }
}

TEST(BalloonControllerTest, ABoostStraightensTheBalloonWhileTheLaneChangeGoesOn) {
    PlayerWorld w;
    w.startFlying();
    const float farLaneX = 3.0f;
    // At speed 0.85 a crossing of 3 units takes about 3.5 s. The waits here add up to 2.7 s, so
    // the balloon is still on its way at the last check.
    w.balloon->horPos[2]->setPosition({farLaneX, 0.0f}); // a long crossing
    swipe(w, Swipe::Right);
    w.seconds(0.5f);
    ASSERT_NEAR(w.balloonAngle(), 5.0f, 1e-4f);

    swipe(w, Swipe::Up);
    const float xAtBoost = w.balloonPosition().x;
    w.seconds(0.5f);
    EXPECT_NEAR(w.balloonAngle(), 0.0f, 1e-4f);
    EXPECT_GT(w.balloonPosition().x, xAtBoost);

    // The tilt does not come back by itself once the boost is over, only with the next lane swipe.
    w.seconds(1.2f);
    ASSERT_FALSE(w.balloon->boost);
    ASSERT_LT(w.balloonPosition().x, farLaneX);
    EXPECT_NEAR(w.balloonAngle(), 0.0f, 1e-4f);
    // The lane is already the target, so this swipe changes no lane but restarts the tilt.
    swipe(w, Swipe::Right);
    w.seconds(0.5f);
    EXPECT_NEAR(w.balloonAngle(), 5.0f, 1e-4f);
}

TEST(BalloonControllerTest, ReturnsToTheMiddleLane2sAfterTheFirstDestructionOnly) {
    PlayerWorld w;
    w.startFlying();
    w.balloon->posNum = 2;
    w.placeBalloon({kRightLaneX, 1.0f});
    // A boost is started and run for one frame so that the hit interrupts it; otherwise the checks
    // for stopped sounds and idle flames would hold without any shutdown.
    w.balloon->MoveUp();
    w.frames(1);
    w.balloon->balloonAlive = false; // hit, as the balloon's contacts would do it
    const Vec3 wreck = w.balloonPosition();

    // The return is due after 2 s, or 120 frames: at 119 the wreck has not moved or sunk, and two
    // frames later it is in place.
    w.frames(119);
    EXPECT_EQ(w.balloonPosition(), wreck);
    EXPECT_FALSE(w.balloon->boost);
    EXPECT_EQ(w.main0->emissionRate, 30.0f);
    EXPECT_EQ(w.side0->emissionRate, 3.0f);
    EXPECT_FALSE(w.soundVer->isPlaying());
    EXPECT_FALSE(w.soundHor->isPlaying());
    EXPECT_FALSE(w.soundDouble->isPlaying());
    w.frames(2);
    EXPECT_EQ(w.balloon->posNum, 1);
    // Height is reset to 0 as well as x; only z is kept.
    EXPECT_EQ(w.balloonPosition(), (Vec3{0.0f, 0.0f, wreck.z}));
    EXPECT_FALSE(w.balloon->oneTimeReset);

    // Recovered, then destroyed again: it stays where it was hit.
    w.balloon->balloonAlive = true;
    w.balloon->posNum = 2;
    w.placeBalloon({kRightLaneX, 1.0f});
    w.frames(1);
    w.balloon->balloonAlive = false;
    const Vec3 secondWreck = w.balloonPosition();
    // Longer than the 2 s delay, so a second return would have shown by now.
    w.seconds(3.0f);
    EXPECT_EQ(w.balloonPosition(), secondWreck);
    EXPECT_EQ(w.balloon->posNum, 2);
}

} // namespace
} // namespace updraft::test
