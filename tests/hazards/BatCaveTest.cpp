/*
 * Checks the sequence a bat cave runs through the pool and the scheduler. A touch by an object
 * tagged Balloon starts a two-second glow, then one or two bats of the cave's side leave by
 * different exits, and a top enemy follows after its warning. Clocks on the pooled objects and on
 * the middle warning write activation times into the fixture's vectors, and the tests compare
 * those times. A cave runs once per activation, so nextRound must come between two rounds on the
 * same cave.
 */
#include "game/hazards/BatCave.h"
#include "game/hazards/ObstacleSpawner.h"
#include "game/player/BalloonController.h"
#include "game/run/GameManager.h"
#include "platform/media/Sprite.h"
#include "tests/hazards/PoolTestWorld.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace updraft::test {
namespace {

constexpr int kKinds = 18;
constexpr int kLeftBat = 16;
constexpr int kRightBat = 17;
constexpr int kTopEnemy = 1;
constexpr double kFrame = kPoolDt;

// The pool notes when each bat and top enemy comes out, the scheduler has its three top points and
// warnings (the middle warning notes when it is shown), and two caves, one per side, each with three
// exits and a glow sprite.
class BatCaveTest : public ::testing::Test {
protected:
    // The kinds get their clocks before the pool starts, and the scheduler exists before the caves
    // are activated. The closing frame and clear() drop whatever was noted during set-up, so index
    // 0 in a test is the first object of its own run.
    BatCaveTest() : w(kKinds) {
        for (int k : {kLeftBat, kRightBat, kTopEnemy}) {
            w.setKind(k, [this, k](WorldObject& o) { o.addComponent<ActivationClock>(&out[k]); });
        }
        w.start();
        makeScheduler();
        leftCave = makeCave(true, -3.0f);
        rightCave = makeCave(false, 3.0f);
        balloon = w.world.createObject("Balloon");
        balloon->setTag("Balloon");
        w.frame();
        clear();
    }

    void makeScheduler() {
        // Switched off, the game manager only says that this is no tutorial.
        w.world.createObject("Game")->addComponent<GameManager>()->setEnabled(false);
        WorldObject* so = w.world.createObject("Scheduler");
        spawner = so->addComponent<ObstacleSpawner>();
        // The balloon stays down, so the scheduler starts no waves by itself.
        w.world.createObject("Balloon")->addComponent<BalloonController>()->setEnabled(false);
        for (int i = 0; i < 3; ++i) {
            WorldObject* p = w.world.createObject("Top" + std::to_string(i), so);
            p->setPosition(Vec3{static_cast<float>(i) - 1.0f, 6.0f, 0.0f});
            spawner->topPositions.push_back(p);
            WorldObject* warning = w.world.createObject("WarnTop" + std::to_string(i), so);
            warning->setActive(false);
            spawner->warningsTop.push_back(warning);
        }
        // Only the middle warning has a clock, which is enough because the cave's top enemy is
        // expected at topPositions[1].
        spawner->warningsTop[1]->addComponent<ActivationClock>(&topWarnings);
        // This one second is the gap the tests expect between the warning and the top enemy.
        spawner->warningsLenght = 1.0f;
    }
    BatCave* makeCave(bool left, float x) {
        WorldObject* o = w.world.createObject(left ? "LeftCave" : "RightCave");
        // The cave stays off until its side, glow sprite and exits are filled in, so its first
        // activation already sees them.
        o->setActive(false);
        auto* cave = o->addComponent<BatCave>();
        cave->left = left;
        cave->topEnemyNum = kTopEnemy;
        cave->glowColor = Color{0.2f, 0.4f, 0.6f, 1.0f};
        cave->glowRend = w.world.createObject("Glow", o)->addComponent<Sprite>();
        for (int i = 0; i < 3; ++i) {
            WorldObject* exit = w.world.createObject("Exit" + std::to_string(i), o);
            // The exits differ only in height (0, 1 and 2), so a bat's y tells which exit it used
            // and its x tells which cave it came from.
            exit->setPosition(Vec3{x, static_cast<float>(i), 0.0f});
            cave->positions.push_back(exit);
        }
        o->setActive(true);
        return cave;
    }

    void clear() {
        // The vectors are emptied in place because the clocks hold pointers to them.
        for (auto& times : out) {
            times.clear();
        }
        topWarnings.clear();
    }
    // Sends every bat and top enemy back and makes the cave ready again for the next round.
    void nextRound(BatCave* cave) {
        for (int k : {kLeftBat, kRightBat, kTopEnemy}) {
            for (WorldObject* o : w.active(k)) {
                w.pool->ReturnPooledObjectToQueue(k, o, false);
            }
        }
        // The clock notes activations, so the warning has to be hidden before it can be noted
        // again.
        spawner->warningsTop[1]->setActive(false);
        // Switching the cave off and on is what clears its released flag; without it the next
        // touch would do nothing.
        cave->object().setActive(false);
        cave->object().setActive(true);
        // Two and a half seconds let anything still running settle before the times are cleared.
        w.frames(150);
        clear();
    }

    PoolWorld w;
    ObstacleSpawner* spawner = nullptr;
    BatCave* leftCave = nullptr;
    BatCave* rightCave = nullptr;
    WorldObject* balloon = nullptr;
    std::vector<double> out[kKinds];
    std::vector<double> topWarnings;
};

TEST_F(BatCaveTest, TheGlowRisesForTwoSecondsThenTheBatsComeAndItFades) {
    BatCave* cave = rightCave;
    const double start = Time::time();
    cave->onBeginTouch(*balloon);
    // One second is half of the rise. The alpha climbs to 0.5 in two seconds, so it should be near
    // 0.25 here.
    w.frames(60);
    EXPECT_NEAR(cave->myTransparency, 0.25f, 0.01f);
    EXPECT_EQ(cave->glowRend->color, (Color{0.2f, 0.4f, 0.6f, cave->myTransparency}));
    EXPECT_TRUE(out[kRightBat].empty());
    // With 60 + 61 frames the run is one frame past two seconds, so rounding in the summed steps
    // cannot leave the bats one frame short.
    w.frames(61);
    ASSERT_FALSE(out[kRightBat].empty());
    EXPECT_NEAR(out[kRightBat][0] - start, 2.0, 2 * kFrame);
    EXPECT_FALSE(cave->glowing);
    EXPECT_GT(cave->myTransparency, 0.49f) << "the fall begins from the top";
    w.frames(60);
    EXPECT_NEAR(cave->myTransparency, 0.25f, 0.02f);
    w.frames(61);
    // The comparison is exact: the fade must stop at zero and not end slightly above or below it.
    EXPECT_EQ(cave->myTransparency, 0.0f);
    EXPECT_EQ(cave->glowRend->color.a, 0.0f);
}

TEST_F(BatCaveTest, OneOrTwoBatsFromDifferentExitsThenTheTopEnemy) {
    std::set<size_t> counts;
    for (BatCave* cave : {leftCave, rightCave}) {
        const int kind = cave->left ? kLeftBat : kRightBat;
        EXPECT_EQ(cave->enemyNum, kind);
        for (int round = 0; round < 12; ++round) {
            cave->onBeginTouch(*balloon);
            // The longest run takes about 2 + 0.6 + 0.6 + 1 = 4.2 s, and 400 frames are more than
            // 6 s, so the whole sequence is over before the checks.
            w.frames(400);
            // This refers to the live vector, which nextRound empties, so all checks on it come
            // before that call.
            const std::vector<double>& bats = out[kind];
            ASSERT_TRUE(bats.size() == 1 || bats.size() == 2) << bats.size();
            counts.insert(bats.size());
            std::set<float> exits;
            for (WorldObject* bat : w.active(kind)) {
                exits.insert(bat->position().y);
                EXPECT_EQ(bat->position().x, cave->positions[0]->position().x);
            }
            EXPECT_EQ(exits.size(), bats.size()) << "never the same exit twice";
            if (bats.size() == 2) {
                EXPECT_NEAR(bats[1] - bats[0], 0.6, 1.5 * kFrame);
            }
            ASSERT_EQ(topWarnings.size(), 1u);
            // The warning follows the last bat by 0.6 s, whether one or two came out.
            EXPECT_NEAR(topWarnings[0] - bats.back(), 0.6, 1.5 * kFrame);
            ASSERT_EQ(out[kTopEnemy].size(), 1u);
            EXPECT_NEAR(out[kTopEnemy][0] - topWarnings[0], 1.0, 1.5 * kFrame) << "after the warning";
            EXPECT_EQ(w.active(kTopEnemy)[0]->position(), spawner->topPositions[1]->position());
            nextRound(cave);
        }
    }
    EXPECT_EQ(counts.size(), 2u) << "both one and two bats come up";
}

TEST_F(BatCaveTest, OnlyTheFirstTouchByTheBalloonInAPassSetsItOff) {
    WorldObject* blast = w.world.createObject("Blast");
    blast->setTag("Blow");
    leftCave->onBeginTouch(*blast);
    EXPECT_FALSE(leftCave->released);
    EXPECT_FALSE(leftCave->glowing);

    leftCave->onBeginTouch(*balloon);
    w.frames(400);
    // The count is one or two by chance, so the second touch is checked against this number and
    // not against a fixed one.
    const size_t bats = out[kLeftBat].size();
    leftCave->onBeginTouch(*balloon);
    w.frames(400);
    EXPECT_EQ(out[kLeftBat].size(), bats);
    EXPECT_EQ(out[kTopEnemy].size(), 1u);

    leftCave->object().setActive(false);
    leftCave->object().setActive(true);
    EXPECT_FALSE(leftCave->released) << "ready again on its next activation";
}

} // namespace
} // namespace updraft::test
