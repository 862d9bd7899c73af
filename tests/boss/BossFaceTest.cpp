/*
 * Moves the boss's face sideways and reads back the name of the sprite it shows. The x position
 * picks right, ahead or left, and the mood picks which set of three that look comes from. Both
 * reach the same sprite, so the tests change one while holding the other.
 */
#include "tests/boss/BossTestWorld.h"

#include <gtest/gtest.h>

namespace updraft::test {
namespace {

class BossFaceTest : public testing::Test {
protected:
    void SetUp() override {
        w.start();
        // The huge start delay keeps the boss from attacking, so nothing but the test moves the
        // face or changes its mood.
        w.activate(1e9f);
    }
    void lookFrom(float x) {
        Vec3 p = w.face->object().position();
        p.x = x;
        w.face->object().setPosition(p);
        w.frame();
    }
    const std::string& shown() const { return w.face->rend->sprite.name(); }

    BossWorld w;
};

TEST_F(BossFaceTest, TheLookFollowsWhereTheFaceIsWithTheMiddleBandOpenAtBothEnds) {
    const std::pair<float, const char*> looks[] = {
        {0.2f, "face1-ahead"},   {0.5f, "face1-right"}, {0.49f, "face1-ahead"}, {-0.5f, "face1-left"},
        {-0.49f, "face1-ahead"}, {2.0f, "face1-right"}, {-2.0f, "face1-left"}};
    // Starting on the right makes the first entry a real change of look, and each later entry
    // differs from the one before it too.
    lookFrom(1.0f);
    for (const auto& [x, sprite] : looks) {
        lookFrom(x);
        EXPECT_EQ(shown(), sprite) << x;
    }
}

TEST_F(BossFaceTest, TheMoodSwapsTheSetAtOnceAndIgnoresRepeatsAndUnknownMoods) {
    lookFrom(-1.0f);
    w.face->ChangeBossFace(1);
    EXPECT_EQ(shown(), "face2-left");
    // A made-up name serves as a marker: if one of the ignored calls set the sprite again, the
    // marker would be gone.
    w.face->rend->sprite = SpriteRef{"scribble"};
    w.face->ChangeBossFace(1);
    w.face->ChangeBossFace(3);
    w.face->ChangeBossFace(-1);
    EXPECT_EQ(shown(), "scribble");
    w.face->ChangeBossFace(2);
    EXPECT_EQ(shown(), "face3-left");
    lookFrom(0.0f);
    EXPECT_EQ(shown(), "face3-ahead");
}

TEST_F(BossFaceTest, ReactivationFallsBackToTheCalmSetAtTheNextLookChange) {
    lookFrom(0.0f);
    w.face->ChangeBossFace(2);
    w.bossObject->setActive(false);
    w.bossObject->setActive(true);
    // Reactivation alone leaves the old sprite standing, and the calm set appears once the look
    // changes from ahead to right.
    EXPECT_EQ(shown(), "face3-ahead");
    lookFrom(1.0f);
    EXPECT_EQ(shown(), "face1-right");
    w.face->ChangeBossFace(2);
    EXPECT_EQ(shown(), "face1-right") << "the mood still held is not asked for again";
}

} // namespace
} // namespace updraft::test
