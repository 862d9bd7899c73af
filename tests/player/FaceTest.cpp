#include "FaceTestWorld.h"

#include "platform/core/Random.h"

#include <gtest/gtest.h>

namespace updraft::test {
namespace {

enum Mood { kRest = 0, kConfident = 1, kFright = 2 };

struct StyleCase {
    int stored;
    int set;
    bool premium;
    int decoration;
};

class FaceStyles : public ::testing::TestWithParam<StyleCase> {};

// Every style wears its own set at rest and nothing of any other; 8 and 9 add their decoration; a stored
// style outside the ten reads as style 0.
TEST_P(FaceStyles, FirstFrameShowsTheStoredStylesRestFace) {
    const StyleCase c = GetParam();
    FaceWorld w(c.stored);
    EXPECT_EQ(Face::instance, w.face());
    EXPECT_EQ(w.rig->shown(c.set), kRest);
    EXPECT_EQ(w.rig->shownCount(), 1);
    EXPECT_EQ(w.face()->premium, c.premium);
    EXPECT_EQ(w.rig->decoration(0), c.decoration == 0);
    EXPECT_EQ(w.rig->decoration(1), c.decoration == 1);
}

INSTANTIATE_TEST_SUITE_P(AllStyles, FaceStyles,
                         ::testing::Values(StyleCase{0, 0, false, -1}, StyleCase{1, 1, false, -1},
                                           StyleCase{2, 2, false, -1}, StyleCase{3, 3, false, -1},
                                           StyleCase{4, 4, false, -1}, StyleCase{5, 5, false, -1},
                                           StyleCase{6, 6, false, -1}, StyleCase{7, 7, false, -1},
                                           StyleCase{8, 8, true, 0}, StyleCase{9, 9, true, 1},
                                           StyleCase{10, 0, false, -1}, StyleCase{-3, 0, false, -1}),
                         [](const testing::TestParamInfo<StyleCase>& info) {
                             const int stored = info.param.stored;
                             return std::string(stored < 0 ? "storedMinus" : "stored") +
                                    std::to_string(stored < 0 ? -stored : stored);
                         });

TEST(Face, DangerFrightensAnUnprotectedBalloonAndReassuresAProtectedOne) {
    FaceWorld w(2);
    // As in the tutorial: the balloon's own hit area is off, so the cliff does not destroy it.
    w.p.w.hitArea->setEnabled(false);
    WorldObject* bird = w.p.w.touch("Cliff");
    EXPECT_EQ(w.rig->shown(2), kFright);
    w.world().destroy(bird);
    w.p.seconds(2.1f);
    EXPECT_EQ(w.rig->shown(2), kRest);

    w.p.thorns->ThornsOn();
    w.p.w.touch("Boss");
    EXPECT_EQ(w.rig->shown(2), kConfident);
}

// The shield's hit parks the enemy in the same contact pass: its touch ends, but the confident face stays
// until its 2 s return. An enemy that flies on past the face brings the rest when it leaves.
TEST(Face, ConfidentFaceOutlastsAParkedEnemyAndRestsWhenALiveOneLeaves) {
    FaceWorld w(0);
    w.p.w.collisions->ShieldActivating(true);
    WorldObject* enemy = w.p.w.touch("Enemy");
    enemy->setActive(false);
    w.p.frames(2);
    EXPECT_EQ(w.rig->shown(0), kConfident);
    w.p.seconds(2.0f);
    EXPECT_EQ(w.rig->shown(0), kRest);

    // The ring meets what comes at the balloon; here it passes the face without reaching the hit area.
    w.p.w.hitArea->setEnabled(false);
    w.p.thorns->ThornsOn();
    WorldObject* passer = w.p.w.touch("BalloonBomb");
    EXPECT_EQ(w.rig->shown(0), kConfident);
    passer->setPosition({5.0f, 5.0f, 0.0f});
    w.p.frames(1);
    EXPECT_EQ(w.rig->shown(0), kRest);
}

// Each non-rest face schedules its own return: the first one due brings the rest, even over a later face.
TEST(Face, EveryPendingReturnFires) {
    FaceWorld w(4);
    w.face()->SetFace(kFright);
    w.p.seconds(1.5f);
    w.face()->SetFace(kConfident);
    w.p.seconds(0.55f);
    EXPECT_EQ(w.rig->shown(4), kRest);
    w.face()->SetFace(kConfident);
    w.p.seconds(1.0f);
    EXPECT_EQ(w.rig->shown(4), kConfident);
    w.p.seconds(1.05f);
    EXPECT_EQ(w.rig->shown(4), kRest);
}

TEST(Face, TurnOffPremiumBurstsTheChosenStylesDecorationOff) {
    FaceWorld w(9);
    w.p.w.game.prefs.setInt(PrefKeys::Style, 8);
    w.face()->TurnOffPremium();
    EXPECT_FALSE(w.face()->premium);
    EXPECT_FALSE(w.rig->decoration(1));
    EXPECT_FALSE(w.rig->decoration(0));
    EXPECT_EQ(w.explosionsAt(w.rig->holder->position()), 1);
}

// The decoration absorbs exactly one hit; the next one destroys the balloon.
TEST(Face, PremiumDecorationTakesTheFirstEnemyHitOnly) {
    FaceWorld w(9);
    w.world().destroy(w.p.w.touch("Enemy"));
    w.p.frames(1);
    EXPECT_TRUE(w.p.w.game.balloon->balloonAlive);
    EXPECT_FALSE(w.face()->premium);
    EXPECT_FALSE(w.rig->decoration(1));
    EXPECT_EQ(w.explosionsAt(w.rig->holder->position()), 1);
    w.p.w.touch("Enemy");
    EXPECT_FALSE(w.p.w.game.balloon->balloonAlive);
}

struct PremiumCliffCase {
    const char* tag;
    bool invincible;
};

class PremiumHits : public ::testing::TestWithParam<PremiumCliffCase> {};

// A cliff taken by the decoration leaves play with an explosion and a confident face; the boss's hit
// gives the 4 s without a hit area first.
TEST_P(PremiumHits, DecorationTakesTheHit) {
    FaceWorld w(8);
    WorldObject* other = w.p.w.touch(GetParam().tag);
    EXPECT_TRUE(w.p.w.game.balloon->balloonAlive);
    EXPECT_FALSE(w.rig->decoration(0));
    EXPECT_EQ(w.p.w.collisions->invincible, GetParam().invincible);
    if (std::string(GetParam().tag) == "Cliff") {
        EXPECT_FALSE(other->activeSelf());
        EXPECT_EQ(w.rig->shown(8), kConfident);
    }
}

INSTANTIATE_TEST_SUITE_P(CliffAndBoss, PremiumHits,
                         ::testing::Values(PremiumCliffCase{"Cliff", false}, PremiumCliffCase{"Boss", true}),
                         [](const testing::TestParamInfo<PremiumCliffCase>& info) {
                             return std::string(info.param.tag);
                         });

// Traffic balloons wear any style but the player's, never register as the player's face, and show only
// their own decoration.
TEST(Face, TrafficBalloonsNeverWearThePlayersStyle) {
    FaceWorld w(9);
    WorldObject* traffic = w.world().createObject("Traffic");
    traffic->setTag("Enemy");
    traffic->setPosition({-3.0f, 0.0f, 0.0f});
    std::vector<std::unique_ptr<FaceRig>> rigs;
    Random::seed(7);
    for (int i = 0; i < 40; ++i) {
        rigs.push_back(std::make_unique<FaceRig>(w.world(), traffic, true));
    }
    w.p.frames(1);
    std::array<int, Face::kStyles> worn{};
    for (const auto& rig : rigs) {
        const int s = rig->face->anotherFaceNumber;
        ASSERT_NE(s, 9);
        ++worn[static_cast<size_t>(s)];
        EXPECT_EQ(rig->shown(s), kRest);
        EXPECT_EQ(rig->shownCount(), 1);
        EXPECT_EQ(rig->decoration(0), s == 8);
        EXPECT_FALSE(rig->decoration(1));
    }
    EXPECT_EQ(Face::instance, w.face());
    EXPECT_GT(worn[8], 0);
}

TEST(Face, TrafficFaceFrightensAtThePlayersBalloonAndRestsWhenItLeaves) {
    FaceWorld w(0);
    WorldObject* traffic = w.world().createObject("Traffic");
    traffic->setPosition({-3.0f, 0.0f, 0.0f});
    FaceRig rig(w.world(), traffic, true);
    w.p.frames(1);
    const int s = rig.face->anotherFaceNumber;
    traffic->setPosition(w.p.balloonPosition());
    w.p.frames(1);
    EXPECT_EQ(rig.shown(s), kFright);
    traffic->setPosition({-3.0f, 0.0f, 0.0f});
    w.p.frames(1);
    EXPECT_EQ(rig.shown(s), kRest);
}

TEST(Face, LoadCheckNamesASetWithoutThreeMoodsAndMissingDecorations) {
    FaceWorld w(0);
    w.face()->faces07.pop_back();
    w.face()->premiumFace.pop_back();
    std::vector<std::string> problems;
    w.face()->checkLoaded(problems);
    EXPECT_EQ(problems, (std::vector<std::string>{"faces07 needs 3 objects (rest, confident, fright), has 2",
                                                  "premiumFace needs 2 objects, has 1"}));
}

} // namespace
} // namespace updraft::test
