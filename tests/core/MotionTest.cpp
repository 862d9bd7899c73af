/*
 * Pins down the motion helpers and the random number source with values worked out by hand. The
 * motion tests cover stepping, blending, angles that wrap at 360 degrees, and smoothing that
 * carries a velocity from call to call. The random tests depend on draw order: seeding restarts
 * the sequence, and the draws after it advance the same state.
 */
#include "platform/core/Motion.h"
#include "platform/core/Random.h"

#include <gtest/gtest.h>

#include <cmath>

namespace updraft {
namespace {

TEST(Motion, MoveTowardNeverPassesTheTarget) {
    EXPECT_FLOAT_EQ(moveToward(0.0f, 1.0f, 0.3f), 0.3f);
    // A full step would give 1.2, so the result stops at the target.
    EXPECT_FLOAT_EQ(moveToward(0.9f, 1.0f, 0.3f), 1.0f);
    EXPECT_FLOAT_EQ(moveToward(1.0f, -1.0f, 0.5f), 0.5f);
    // The distance is 5, so a step of 2.5 goes half way along the line instead of moving each axis
    // by 2.5.
    Vec3 p = moveToward(Vec3{0, 0, 0}, Vec3{3, 4, 0}, 2.5f);
    EXPECT_NEAR(p.x, 1.5f, 1e-5f);
    EXPECT_NEAR(p.y, 2.0f, 1e-5f);
    EXPECT_EQ(moveToward(Vec3{0, 0, 0}, Vec3{3, 4, 0}, 10.0f), (Vec3{3, 4, 0}));
}

TEST(Motion, LerpClampsItsParameter) {
    EXPECT_FLOAT_EQ(lerp(0.2f, 1.0f, -1.0f), 0.2f);
    EXPECT_FLOAT_EQ(lerp(0.2f, 1.0f, 0.5f), 0.6f);
    EXPECT_FLOAT_EQ(lerp(0.2f, 1.0f, 3.0f), 1.0f);
}

TEST(Motion, AnglesInterpolateAlongTheShorterArc) {
    EXPECT_FLOAT_EQ(deltaAngle(350.0f, 10.0f), 20.0f);
    EXPECT_FLOAT_EQ(deltaAngle(10.0f, 350.0f), -20.0f);
    // The result is not wrapped back to 0: 350 plus half of the 20 degree arc is 360.
    EXPECT_FLOAT_EQ(lerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
    // The shorter way from 170 to -170 is 20 degrees up through 180, so a step of 5 adds to the
    // angle.
    EXPECT_FLOAT_EQ(moveTowardAngle(170.0f, -170.0f, 5.0f), 175.0f);
}

TEST(Motion, QuaternionLerpOfZRotations) {
    ZRotation a = ZRotation::fromDegrees(0.0f);
    ZRotation b = ZRotation::fromDegrees(90.0f);
    EXPECT_NEAR(nlerp(a, b, 0.5f).degrees(), 45.0f, 1e-3f);
    // A parameter above 1 is clamped, so the blend stops at the second rotation.
    EXPECT_NEAR(nlerp(a, b, 2.0f).degrees(), 90.0f, 1e-3f);
    EXPECT_TRUE(sameRotation(b, ZRotation::fromDegrees(90.0001f)));
    EXPECT_FALSE(sameRotation(b, ZRotation::fromDegrees(91.0f)));
    // 360 degrees apart is the same rotation (q and -q).
    EXPECT_TRUE(sameRotation(ZRotation::fromDegrees(10.0f), ZRotation::fromDegrees(370.0f)));
}

TEST(Motion, SmoothDampFollowsTheStepAndNeverOvershoots) {
    // One step by hand: w = 20, x = w dt, e = 1 / (1 + x + 0.48 x^2 + 0.235 x^3).
    float dt = 1.0f / 60.0f;
    // This is 2 divided by the smoothing time of 0.1. With dt at 1/60, x is 0.333 and e about
    // 0.717, which gives a position near 0.0445 and a velocity near 4.78.
    float w = 20.0f;
    float x = w * dt;
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float c = 0.0f - 1.0f;
    float t = (0.0f + w * c) * dt;
    float expectedVelocity = (0.0f - w * t) * e;
    float expected = 1.0f + (c + t) * e;
    float velocity = 0.0f;
    EXPECT_NEAR(smoothDamp(0.0f, 1.0f, velocity, 0.1f, dt), expected, 1e-6f);
    EXPECT_NEAR(velocity, expectedVelocity, 1e-5f);

    Vec3 v{};
    Vec3 p{0, 0, 0};
    for (int i = 0; i < 600; ++i) {
        // The velocity v is read and updated by the call, so the same variable has to be passed on
        // for the whole movement.
        p = smoothDamp(p, Vec3{2, -1, 0}, v, 0.1f, dt);
        ASSERT_LE(p.x, 2.0f);
        ASSERT_GE(p.y, -1.0f);
    }
    EXPECT_NEAR(p.x, 2.0f, 1e-4f);
}

TEST(Motion, UpDirectionAndRotationAgree) {
    for (float deg : {0.0f, 30.0f, 90.0f, -135.0f}) {
        Vec3 up = upFromRotation(deg);
        EXPECT_NEAR(rotationFromUp(up), deg, 1e-3f);
    }
    Vec3 up = upFromRotation(90.0f);
    // Positive angles turn counterclockwise, so up turned by 90 degrees points to negative x.
    EXPECT_NEAR(up.x, -1.0f, 1e-6f);
    EXPECT_NEAR(up.y, 0.0f, 1e-6f);
}

TEST(RandomRange, IntegersAreHalfOpenRealsInclusiveAndSeedsRepeat) {
    Random::seed(42);
    int seen[3] = {0, 0, 0};
    for (int i = 0; i < 3000; ++i) {
        int v = Random::range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        ++seen[v];
    }
    for (int count : seen) {
        // An even spread gives about 1000 hits per value, so 800 leaves ample room for chance.
        EXPECT_GT(count, 800);
    }
    // An empty integer range returns its lower bound.
    EXPECT_EQ(Random::range(5, 5), 5);
    for (int i = 0; i < 1000; ++i) {
        float f = Random::range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
    }
    Random::seed(7);
    int a = Random::range(0, 1000000);
    float fa = Random::range(0.0f, 1.0f);
    Random::seed(7);
    EXPECT_EQ(Random::range(0, 1000000), a);
    EXPECT_EQ(Random::range(0.0f, 1.0f), fa);
}

TEST(RandomRange, TheSameSeedGivesTheSameDrawsOnEveryMachine) {
    // Our own engine and mapping, so these draws for seed 1 hold on every machine and library version.
    Random::seed(1);
    for (int expected : {39, 33, 14, 24}) {
        EXPECT_EQ(Random::range(0, 100), expected);
    }
    // This is the fifth draw after seeding. Adding or removing a draw above it would change the
    // expected value.
    EXPECT_FLOAT_EQ(Random::range(0.0f, 1.0f), 0.166883484f);
}

} // namespace
} // namespace updraft
