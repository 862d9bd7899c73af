/*
 * Follows a thorns item from contact to ring. A toucher with the tested tag is laid on an item
 * away from the balloon, one frame makes the contact, and the ring, the item state, the parked
 * item and the sparkle must then agree on whether it was collected. The remaining tests let an
 * item drift out of the play area and check what Recover brings back.
 */
#include "PowerUpTestWorld.h"

#include <gtest/gtest.h>

namespace updraft::test {
namespace {

const Vec3 kAway{-3.0f, 0.0f, 0.0f};

struct ThornTouch {
    const char* tag;
    bool balloonAlive;
    bool collects;
};

class ThornItem : public testing::TestWithParam<ThornTouch> {};

TEST_P(ThornItem, CollectedByTheCollectorOrTheBlastOnlyWhileTheBalloonLives) {
    const ThornTouch c = GetParam();
    PowerUpWorld p;
    // Set before the frame runs, because the contact made in that frame depends on it.
    p.w.game.balloon->balloonAlive = c.balloonAlive;
    WorldObject* item = p.spawn(kThornKind, kAway);
    p.toucher(c.tag, kAway);
    p.frames(1);
    EXPECT_EQ(p.thorns->thorns, c.collects);
    EXPECT_EQ(p.ring->activeSelf(), c.collects);
    EXPECT_EQ(p.items->thornsIsActive, c.collects);
    EXPECT_EQ(p.parked(item), c.collects);
    EXPECT_EQ(p.activeAt(kSparkleKind, kAway), c.collects ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Touches, ThornItem,
                         testing::Values(ThornTouch{"Collector", true, true}, ThornTouch{"Blow", true, true},
                                         ThornTouch{"Collector", false, false},
                                         ThornTouch{"Blow", false, false}, ThornTouch{"Enemy", true, false}),
                         [](const testing::TestParamInfo<ThornTouch>& info) {
                             // Collector and Blow each occur with and without a living balloon;
                             // the suffix keeps the names unique, as GoogleTest requires.
                             return std::string(info.param.tag) +
                                    (info.param.balloonAlive ? "" : "_balloonGone");
                         });

TEST(Thorn, ItemDriftsDownAndGoesBackToThePoolWhenItLeavesThePlayArea) {
    PowerUpWorld p;
    // The edge is at y = -1: the item passes -0.5 after 1 s and is well outside by 2.5 s.
    p.toucher("Boundary", kAway)->getComponent<CircleArea>()->radius = 1.0f;
    WorldObject* item = p.spawn(kThornKind, kAway + Vec3{0.0f, 0.5f, 0.0f});
    p.seconds(1.0f);
    EXPECT_NEAR(item->position().y, -0.5f, 0.05f);
    EXPECT_TRUE(item->activeSelf());
    p.seconds(1.5f);
    EXPECT_TRUE(p.parked(item));
    EXPECT_FALSE(p.thorns->thorns);
}

// Recovery resumes a boss fight where it was, or else the waves.
TEST(BalloonCollisionsRecover, DuringABossFightTheBossComesBackInsteadOfTheWaves) {
    for (bool bossfight : {false, true}) {
        // A new world for each value, so that nothing switched on in one run shows in the other.
        PowerUpWorld p;
        p.w.destroyBalloon();
        p.items->bossfight = bossfight;
        p.w.collisions->Recover();
        EXPECT_EQ(p.items->boss->activeSelf(), bossfight);
        EXPECT_TRUE(p.w.game.balloon->balloonAlive);
    }
}

} // namespace
} // namespace updraft::test
