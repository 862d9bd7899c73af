/*
 * Checks how a Rotator picks its two end angles and how it swings between them. The fixture resets
 * the clock and seeds the random draws before a test runs, so results repeat. A test builds a
 * component, runs one frame so that leftRot and rightRot get their values, and then compares those
 * fields with the rotation of the part.
 */
#include "game/boss/Rotator.h"
#include "platform/core/Random.h"
#include "platform/world/Time.h"
#include "platform/world/World.h"
#include "platform/world/WorldObject.h"

#include <gtest/gtest.h>

#include <cmath>

namespace updraft::test {
namespace {

class RotatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::reset();
        Random::seed(3);
    }
    Rotator* rotator(bool random, float angle) {
        WorldObject* o = world.createObject("Hazard");
        WorldObject* part = world.createObject("Part", o);
        auto* r = o->addComponent<Rotator>();
        // These fields must be filled in before the first frame, because the end angles are
        // expected to follow from them once that frame has run.
        r->rotObject = part;
        r->randomRotation = random;
        r->angle = angle;
        return r;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            world.frame(1.0f / 60.0f, {});
        }
    }
    World world;
};

TEST_F(RotatorTest, EndAnglesAreOppositeAndRandomOnesWholeDegreesFromThreeToTwelve) {
    for (int n = 0; n < 40; ++n) {
        Rotator* fixed = rotator(false, 15.0f);
        Rotator* random = rotator(true, 15.0f);
        frames(1);
        EXPECT_FLOAT_EQ(std::fabs(fixed->leftRot), 15.0f);
        EXPECT_FLOAT_EQ(fixed->rightRot, -fixed->leftRot);
        const float b = std::fabs(random->leftRot);
        EXPECT_EQ(b, std::round(b));
        EXPECT_GE(b, 3.0f);
        EXPECT_LE(b, 12.0f);
        EXPECT_FLOAT_EQ(random->rightRot, -random->leftRot);
        world.destroy(&fixed->object());
        world.destroy(&random->object());
    }
}

TEST_F(RotatorTest, SwingsFromTheLeftEndToTheRightAndBackAboutOnceASecond) {
    Rotator* r = rotator(false, 20.0f);
    frames(1);
    const float leftEnd = r->leftRot;
    const float rightEnd = r->rightRot;
    frames(30);
    // Ends of 20 and -20 degrees have their middle at 0. The 40 degree swing takes about 60
    // frames, roughly 0.67 degrees a frame on average, so 1.5 allows for about two frames.
    EXPECT_NEAR(r->rotObject->localRotation(), 0.0f, 1.5f);
    frames(30);
    EXPECT_TRUE(r->left) << "the first swing has reached rightRot";
    EXPECT_NEAR(r->rotObject->localRotation(), rightEnd, 1.5f);
    frames(60);
    EXPECT_NEAR(r->rotObject->localRotation(), leftEnd, 1.5f);
    EXPECT_FALSE(r->left);
}

} // namespace
} // namespace updraft::test
