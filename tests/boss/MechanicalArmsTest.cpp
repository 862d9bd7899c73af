/*
 * Checks how the boss's two arms and two guns move, with the boss held still. SetUp starts the
 * world once, parkBossAt places the boss over a lane, and the tests then call the arm methods
 * themselves and compare positions, scales and the lerp parameters that drive them. The parameters
 * persist between calls, so ResetLerps separates one movement from the next.
 */
#include "tests/boss/BossTestWorld.h"

#include <gtest/gtest.h>

#include <cmath>

namespace updraft::test {
namespace {

// Arms on a boss parked at a top anchor; the boss itself waits so that only the arms move.
class ArmsTest : public testing::Test {
protected:
    void SetUp() override {
        w.start();
        w.activate(1e9f);
        w.frame();
    }
    // The frame after the move lets the arms settle on the boss's new place before a test reads
    // them.
    void parkBossAt(int top) {
        w.bossObject->setPosition(w.top(top) + Vec3{0.0f, -2.0f, 0.0f});
        w.frame();
    }
    float x(WorldObject* o) const { return o->position().x; }
    float laneX(int lane) const { return w.lanes[static_cast<size_t>(lane)]->position().x; }

    BossWorld w;
};

// The expected world x of both hands and both guns once the movement for this hand has finished.
struct Hand {
    int hand;
    float left;
    float right;
    float gun0;
    float gun1;
};

TEST_F(ArmsTest, EachHandStretchesTowardTheOtherLanesFoldsTheOuterArmAndGrowsTheGuns) {
    const float own[] = {-1.5f, 0.0f, 1.5f};
    // An arm with no lane on its side stays folded at the boss: the left one over lane 0, the
    // right one over lane 2. The guns take the two lanes the boss is not in. Over lane 0 the right
    // hand reaches 1.5 and the guns stand at 1.5 and 0.
    const Hand hands[] = {
        {0, own[0], 1.5f, 1.5f, 0.0f}, {1, -1.5f, 1.5f, 1.5f, -1.5f}, {2, -1.5f, own[2], 0.0f, -1.5f}};
    for (const Hand& h : hands) {
        parkBossAt(h.hand);
        // The same arms serve all three rows, so the parameters left by the previous hand have to
        // be cleared first.
        w.arms->ResetLerps();
        for (int i = 0; i < 200; ++i) {
            w.arms->SetHands(h.hand);
            w.frame();
        }
        EXPECT_TRUE(w.arms->on) << "hand " << h.hand;
        EXPECT_FLOAT_EQ(x(w.arms->piecesL[0]), h.left) << "hand " << h.hand;
        EXPECT_FLOAT_EQ(x(w.arms->piecesR[0]), h.right) << "hand " << h.hand;
        EXPECT_FLOAT_EQ(x(w.arms->guns[0]), h.gun0) << "hand " << h.hand;
        EXPECT_FLOAT_EQ(x(w.arms->guns[1]), h.gun1) << "hand " << h.hand;
        for (WorldObject* gun : w.arms->guns) {
            EXPECT_FLOAT_EQ(gun->localScale().y, 1.0f) << "hand " << h.hand;
        }
        // The middle piece trails the hand by at most clampDistance; the last stays at the boss.
        for (const auto* arm : {&w.arms->piecesL, &w.arms->piecesR}) {
            // The 0.5 is the clamp distance; the extra 1e-5 absorbs float rounding.
            EXPECT_LE(std::fabs(x((*arm)[1]) - x((*arm)[0])), 0.5f + 1e-5f);
            EXPECT_FLOAT_EQ(x((*arm)[2]), own[h.hand]);
        }
    }
}

TEST_F(ArmsTest, AnyOtherHandDoesNothingAtAll) {
    parkBossAt(1);
    const Vec3 hand = w.arms->piecesR[0]->position();
    // The retraction may already have advanced, so it is compared with its value here instead of
    // zero. No frame runs before the checks, because the arms go on folding by themselves each
    // frame.
    const float retraction = w.arms->lerp3;
    w.arms->ChooseHand(3);
    w.arms->ChooseHand(-1);
    EXPECT_FALSE(w.arms->on);
    EXPECT_EQ(w.arms->lerpLR + w.arms->lerp1 + w.arms->lerp2, 0.0f);
    EXPECT_EQ(w.arms->lerp3, retraction);
    EXPECT_EQ(w.arms->piecesR[0]->position(), hand);
}

TEST_F(ArmsTest, TheGunsGrowOnlyOnceTheFirstIsWithinThreeHundredthsOfItsLane) {
    parkBossAt(1);
    // A frame of no time leaves every parameter where it is, so the hand call moves nothing.
    w.frame(0.0f);
    // One offset just outside the 0.03 limit and one just inside.
    for (float off : {0.031f, 0.029f}) {
        Vec3 p = w.arms->guns[0]->position();
        p.x = laneX(2) + off;
        w.arms->guns[0]->setPosition(p);
        // A half-grown value makes the outcome readable. ShowGuns(false) flattens the gun to 0,
        // then ChooseHand either raises it to 0.5 or leaves it flat. With lerpLR at 0 the call
        // does not carry the gun away from the offset being tested.
        w.arms->lerpGuns = 0.5f;
        w.arms->lerpLR = 0.0f;
        w.arms->ShowGuns(false);
        w.arms->ChooseHand(1);
        EXPECT_EQ(w.arms->guns[0]->localScale().y, off < 0.03f ? 0.5f : 0.0f) << off;
    }
}

TEST_F(ArmsTest, AfterResetLerpsTheFoldStartsGentlyAndTheGunsCollapseAtOnce) {
    parkBossAt(1);
    for (int i = 0; i < 200; ++i) {
        w.arms->SetHands(1);
        w.frame();
    }
    w.arms->ResetLerps();
    const float handX = x(w.arms->piecesR[0]);
    w.arms->HideHands();
    EXPECT_FALSE(w.arms->on);
    EXPECT_FLOAT_EQ(w.arms->lerp3, 2.0f * kPoolDt / 10.0f);
    // The boss is over the middle lane at x 0, so folding home by a fraction lerp3 multiplies the
    // hand's x by 1 - lerp3.
    EXPECT_NEAR(x(w.arms->piecesR[0]), handX * (1.0f - w.arms->lerp3), 1e-5f);
    for (WorldObject* gun : w.arms->guns) {
        // Only the y scale collapses; x and z keep their size.
        EXPECT_EQ(gun->localScale(), (Vec3{1.0f, 0.0f, 1.0f}));
    }
    // Left folded, the arms keep folding each frame until they are home.
    w.frames(600);
    EXPECT_NEAR(x(w.arms->piecesR[0]), 0.0f, 1e-4f);
    EXPECT_NEAR(x(w.arms->piecesL[0]), 0.0f, 1e-4f);
}

} // namespace
} // namespace updraft::test
