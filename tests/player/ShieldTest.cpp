/*
 * Plays the shield pick-up in a simulated world: an item is spawned, an area with a tag meets it,
 * frames are stepped, and the collisions, the item state and the bar are compared. The fixture's
 * collecting helper drops the item on the balloon itself, while the parameterised test lays a
 * separate toucher on an item placed elsewhere. Contacts are worked out while a frame runs, so at
 * least one frame must pass between spawning an item and checking its effect.
 */
#include "PowerUpTestWorld.h"

#include <gtest/gtest.h>

namespace updraft::test {
namespace {

class ShieldTest : public testing::Test {
protected:
    // A shield item dropped onto the balloon's collecting area, collected in the next contact pass.
    WorldObject* collectAtBalloon() {
        WorldObject* item = p.spawn(kShieldKind, p.balloonPosition());
        p.frames(1);
        return item;
    }
    // Frames until the shield is off, at most limit.
    int framesUntilShieldEnds(int limit) {
        int n = 0;
        // The limit stops a shield that does not end from hanging the test; limit itself is then
        // returned.
        while (p.w.collisions->shield && n < limit) {
            p.frames(1);
            ++n;
        }
        return n;
    }

    PowerUpWorld p;
};

TEST_F(ShieldTest, CollectedShieldEndsOnTheFirstFrameAfterItsTimeWithItsBar) {
    WorldObject* item = collectAtBalloon();
    ASSERT_TRUE(p.w.collisions->shield);
    EXPECT_TRUE(p.w.shieldGo->activeSelf());
    EXPECT_TRUE(p.items->shieldIsActive);
    EXPECT_FLOAT_EQ(p.bar->fill, 15.0f);
    EXPECT_TRUE(p.bar->countingDown);
    EXPECT_TRUE(p.parked(item));
    EXPECT_EQ(p.activeAt(kSparkleKind, p.balloonPosition()), 1);

    const float picked = Time::time();
    framesUntilShieldEnds(2000);
    const float shieldEnd = Time::time();
    EXPECT_GT(shieldEnd - picked, 15.0f - 1e-3f);
    // The end is noticed on a whole frame, so up to a frame and a half over 15 s is accepted; the
    // slack in the line above is for float rounding.
    EXPECT_LT(shieldEnd - picked, 15.0f + 1.5f * kFrame);
    EXPECT_FALSE(p.items->shieldIsActive);
    EXPECT_FALSE(p.w.shieldGo->activeSelf());
    EXPECT_TRUE(p.w.shieldPieces->isPlaying());
    // The bar's own count had run down to its last frame or past it.
    EXPECT_LT(p.bar->currentCharge, 1.5f * kFrame / 15.0f);
    EXPECT_FALSE(p.bar->countingDown);
    EXPECT_FALSE(p.barGO->activeSelf());
    EXPECT_TRUE(p.w.game.balloon->balloonAlive);
}

TEST_F(ShieldTest, SecondShieldRestartsTheClockAndTheBarFromFull) {
    collectAtBalloon();
    p.seconds(10.0f);
    ASSERT_LT(p.bar->currentCharge, 0.5f);
    collectAtBalloon();
    EXPECT_NEAR(p.items->shieldTimer, 0.0f, 1e-6f);
    // The image shows the charge from before a frame's countdown, so the full bar is looked for
    // one frame after the pick-up.
    p.frames(1);
    EXPECT_FLOAT_EQ(p.barImage->fillAmount, 1.0f);
    p.seconds(10.0f);
    EXPECT_TRUE(p.w.collisions->shield);
    EXPECT_TRUE(p.bar->countingDown);
    // Without a restart the shield would have gone 5 s after the second pick-up. Here 10 of the
    // new 15 s are used, which leaves 5 s, or 300 frames.
    EXPECT_NEAR(framesUntilShieldEnds(2000), 5 * 60, 2);
}

struct TouchCase {
    const char* tag;
    bool collects;
};

class ShieldTouch : public testing::TestWithParam<TouchCase> {};

TEST_P(ShieldTouch, OnlyTheCollectorOrTheCompanionsBlastCollectsTheItem) {
    PowerUpWorld p;
    // Clear of the balloon's own collecting area, which would otherwise collect the item in the
    // Enemy and Boundary cases too.
    const Vec3 away{-3.0f, 0.0f, 0.0f};
    WorldObject* item = p.spawn(kShieldKind, away);
    p.toucher(GetParam().tag, away);
    p.frames(1);
    EXPECT_EQ(p.w.collisions->shield, GetParam().collects);
    EXPECT_EQ(p.items->shieldIsActive, GetParam().collects);
    EXPECT_EQ(p.parked(item), GetParam().collects);
}

INSTANTIATE_TEST_SUITE_P(Tags, ShieldTouch,
                         testing::Values(TouchCase{"Collector", true}, TouchCase{"Blow", true},
                                         TouchCase{"Enemy", false}, TouchCase{"Boundary", false}),
                         [](const testing::TestParamInfo<TouchCase>& info) {
                             return std::string(info.param.tag);
                         });

TEST_F(ShieldTest, ItemDriftsDownAndGoesBackToThePoolWhenItLeavesThePlayArea) {
    WorldObject* boundary = p.toucher("Boundary", {-3.0f, 0.0f, 0.0f});
    // The circle reaches down to y = -1. The item starts at 0.5, falls about 1 unit a second, is
    // still inside at -0.5 and is well below the edge after 2.5 s.
    boundary->getComponent<CircleArea>()->radius = 1.0f;
    WorldObject* item = p.spawn(kShieldKind, {-3.0f, 0.5f, 0.0f});
    p.seconds(1.0f);
    EXPECT_NEAR(item->position().y, -0.5f, 0.05f);
    EXPECT_TRUE(item->activeSelf());
    p.seconds(1.5f);
    EXPECT_TRUE(p.parked(item));
    EXPECT_FALSE(p.w.collisions->shield);
}

} // namespace
} // namespace updraft::test
