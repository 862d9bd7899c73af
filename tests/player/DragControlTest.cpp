/*
 * Checks how a press and a release turn into balloon commands. Each test builds a PlayerWorld,
 * sends it pointer frames, then reads the steering's own fields and, through commandSeen, the
 * balloon's lane and boost. The tests first call startFlying or freezeBalloon, which zero the
 * steering's countdown so that input counts. They cover the 0.3 unit border between tap and swipe,
 * the countdown, slowed or stopped time, and worlds with another camera or none.
 */
#include "player/PlayerTestWorld.h"

#include <gtest/gtest.h>

#include <cmath>

namespace updraft::test {
namespace {

// Reference pixels that the default camera maps exactly 0.3 world units apart (0.3f is not a multiple of
// the pixel grid, so most pairs miss it by a rounding step).
const Vec3 kExactFrom{601.0f, 1002.0f};
const Vec3 kExactAcross{671.2f, 1002.0f};
// The vertical gap is 1002 - 931.8 = 70.2 pixels, 0.3 units at 234 pixels per unit; the sideways
// gap of 23.4 pixels is 0.1.
const Vec3 kExactDownAndSlightlyAcross{624.4f, 931.8f};

enum class Command { None, Up, Down, Left, Right };

// The lane is read before the boost, so Up or Down also shows that the balloon is in neither outer
// lane.
Command commandSeen(const BalloonController& b) {
    if (b.posNum == 0) {
        return Command::Left;
    }
    if (b.posNum == 2) {
        return Command::Right;
    }
    if (b.boost) {
        return b.boostUp ? Command::Up : Command::Down;
    }
    return Command::None;
}

struct ReleaseCase {
    const char* name;
    Vec3 from;
    Vec3 to;
    // Set before the press, so that a release that leaves the flag alone can be told from one that
    // writes it.
    bool dragBefore;
    Command command;
    bool dragAfter;
};

// More than 0.3 on the larger axis sets drag and less clears it; exactly 0.3 does neither, so drag
// keeps its earlier value. Equal distances on both axes set drag but give no command.
TEST(DragControlTest, ADominantAxisOver03UnitsSteersAndShortReleasesAreTaps) {
    const Vec3 a{0.5f, 0.5f};
    auto px = [](Vec3 world) { return PlayerWorld::pixels(world); };
    const ReleaseCase cases[] = {
        {"0.2 apart: a tap", px(a), px(a + Vec3{0.2f, 0.0f}), true, Command::None, false},
        {"0.5 up and 0.4 right: up only", px(a), px(a + Vec3{0.4f, 0.5f}), false, Command::Up, true},
        {"0.5 down", px(a), px(a + Vec3{0.0f, -0.5f}), false, Command::Down, true},
        {"0.5 left and 0.4 down: left only", px(a), px(a + Vec3{-0.5f, -0.4f}), false, Command::Left, true},
        {"0.5 right", px(a), px(a + Vec3{0.5f, 0.0f}), false, Command::Right, true},
        {"dx = dy: a swipe that moves nothing", px(a), px(a + Vec3{0.4f, 0.4f}), false, Command::None, true},
        {"exactly 0.3 across after a swipe", kExactFrom, kExactAcross, true, Command::None, true},
        {"exactly 0.3 across after a tap", kExactFrom, kExactAcross, false, Command::None, false},
        {"exactly 0.3 down, 0.1 across", kExactFrom, kExactDownAndSlightlyAcross, true, Command::None, true},
    };
    for (const ReleaseCase& c : cases) {
        PlayerWorld w;
        SCOPED_TRACE(c.name);
        // The exact cases mean something only if the conversion yields 0.3f to the last bit, so a
        // camera change that shifts the rounding stops the test here.
        ASSERT_EQ(std::fabs(w.camera->screenToWorld(kExactAcross).x - w.camera->screenToWorld(kExactFrom).x),
                  0.3f);
        ASSERT_EQ(std::fabs(w.camera->screenToWorld(kExactDownAndSlightlyAcross).y -
                            w.camera->screenToWorld(kExactFrom).y),
                  0.3f);
        w.freezeBalloon();
        w.drag->drag = c.dragBefore;
        w.swipePixels(c.from, c.to);
        EXPECT_EQ(commandSeen(*w.balloon), c.command);
        EXPECT_EQ(w.drag->drag, c.dragAfter);
        EXPECT_EQ(w.balloon->clearParticlesOnce, c.command != Command::None);
        // The same pixels through the same camera give the same floats, so plain equality holds.
        const Vec3 up = w.camera->screenToWorld(c.to);
        EXPECT_EQ(w.drag->xUp, up.x);
        EXPECT_EQ(w.drag->yUp, up.y);
    }
}

// The 60 waiting frames and the four swipe frames must all fall within the countdown.
TEST(DragControlTest, DuringTheStartCountdownNothingIsRecorded) {
    PlayerWorld w;
    w.startFlying();
    w.drag->ResetStartTimer();
    w.balloon->ResetStartTimer();
    w.seconds(1.0f);
    w.swipe({0.5f, 0.5f}, {1.5f, 0.5f});
    w.swipe({0.5f, 0.5f}, {0.5f, 1.5f});
    EXPECT_EQ(w.drag->xDown, 0.0f);
    EXPECT_EQ(w.drag->yDown, 0.0f);
    EXPECT_EQ(w.drag->lastTap, 0.0f);
    EXPECT_FALSE(w.drag->drag);
    EXPECT_EQ(commandSeen(*w.balloon), Command::None);
    EXPECT_EQ(w.balloonPosition(), Vec3{});
}

TEST(DragControlTest, AReleaseJustAfterTheCountdownIsJudgedAgainstThePressBeforeIt) {
    PlayerWorld w;
    w.startFlying();
    w.press({0.5f, 0.5f});
    w.drag->ResetStartTimer();
    w.balloon->ResetStartTimer();
    w.press({2.0f, 0.5f}); // not recorded
    // Stops when one more frame would bring the timer to zero or below, so the release comes in
    // the frame that ends the countdown and must already count.
    while (w.drag->startTimer - kFrame > 0.0f) {
        w.frames(1);
    }
    w.release({1.0f, 0.5f});
    EXPECT_FLOAT_EQ(w.drag->xDown, 0.5f);
    EXPECT_EQ(commandSeen(*w.balloon), Command::Right) << "from the press at 2.0 it would be a left swipe";
}

struct ScaleCase {
    float timeScale;
    bool tapCounted;
};

TEST(DragControlTest, TapsCountOnlyAtNormalSpeedButSwipesAlways) {
    const ScaleCase cases[] = {{1.0f, true}, {0.2f, false}, {0.0f, false}};
    for (const ScaleCase& c : cases) {
        PlayerWorld w;
        SCOPED_TRACE(c.timeScale);
        w.startFlying();
        // Moves the clock off zero, so that a recorded press time differs from the untouched 0 in
        // lastTap.
        w.seconds(1.0f);
        Time::setTimeScale(c.timeScale);
        w.press({0.5f, 0.5f});
        // Read before the release, whose frame moves the clock on unless time is stopped.
        const float pressTime = static_cast<float>(Time::time());
        w.release({1.0f, 0.5f});
        EXPECT_EQ(w.drag->lastTap, c.tapCounted ? pressTime : 0.0f);
        EXPECT_EQ(w.balloon->posNum, 2) << "a swipe while slowed or paused still sets the lane";
    }
}

// Each world has its own block because worlds share the global preference store and clip name: the
// destructor of one would take both from another still alive.
TEST(DragControlTest, MeasuresThePointerInWorldUnitsThroughTheMainCamera) {
    {
        PlayerWorld w(PlayerWorldOptions{.cameraCentre = {3.0f, 7.0f}, .halfHeight = 2.5f});
        w.freezeBalloon();
        EXPECT_EQ(w.drag->m_cam, w.camera);
        // 117 pixels are 0.25 units on this camera (0.5 on the default one): a tap, not a swipe.
        w.pressPixels({540.0f + 117.0f, 1170.0f - 234.0f});
        // This camera shows 468 pixels per unit: 117 / 468 = 0.25 right of 3, and 234 / 468 = 0.5
        // above 7, as pixel y grows downwards.
        EXPECT_NEAR(w.drag->mousePos.x, 3.25f, 1e-5f);
        EXPECT_NEAR(w.drag->mousePos.y, 7.5f, 1e-5f);
        w.drag->drag = true;
        w.releasePixels({540.0f + 234.0f, 1170.0f - 234.0f});
        EXPECT_FALSE(w.drag->drag);
        EXPECT_EQ(commandSeen(*w.balloon), Command::None);
    }
    {
        PlayerWorld w(PlayerWorldOptions{.camera = false});
        w.freezeBalloon();
        EXPECT_EQ(w.drag->m_cam, nullptr);
        w.pressPixels({540.0f + 117.0f, 1170.0f});
        // With no camera the default mapping around the origin applies: 117 / 234 = 0.5, and 1170
        // is mid-height.
        EXPECT_NEAR(w.drag->mousePos.x, 0.5f, 1e-5f);
        EXPECT_NEAR(w.drag->mousePos.y, 0.0f, 1e-5f);
    }
}

} // namespace
} // namespace updraft::test
