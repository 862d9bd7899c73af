/*
 * Checks one pass of the cliff wall and what it hands back to the scheduler. Activating the wall
 * moves it to the origin and picks one variant per section; it then sinks until it is below -offY
 * and switches itself off. On the way it may start one side attack, and at the end it either ends
 * the scheduler's cycle or releases a waiting boss. The tests activate the wall themselves and
 * mostly use runPass to record its height and the side warnings frame by frame.
 */
#include "game/hazards/Cliffs.h"
#include "game/hazards/ItemSpawner.h"
#include "game/hazards/ObstacleSpawner.h"
#include "game/player/BalloonController.h"
#include "game/run/GameManager.h"
#include "tests/hazards/PoolTestWorld.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace updraft::test {
namespace {

constexpr int kKinds = 18;

// A level in miniature: the pool, the scheduler with its spawn points and warnings (plain objects that
// stay shown), a balloon whose liveness the test sets, and the cliffs: three sections of two variants,
// parked away from the origin and inactive, as a level holds them until the scheduler calls them.
class CliffsTest : public ::testing::Test {
protected:
    CliffsTest() : w(kKinds) {
        w.start();
        balloon = w.world.createObject("Balloon")->addComponent<BalloonController>();
        // The controller is switched off so that balloonAlive keeps the value a test gives it.
        balloon->setEnabled(false);
        // Switched off, the item spawner only keeps the flags the scheduler sets and reads.
        w.world.createObject("RunItems")->addComponent<ItemSpawner>()->setEnabled(false);
        makeScheduler();
        makeCliffs();
    }

    void makeScheduler() {
        // Switched off, the game manager only says that this is no tutorial.
        w.world.createObject("Game")->addComponent<GameManager>()->setEnabled(false);
        WorldObject* so = w.world.createObject("Scheduler");
        spawner = so->addComponent<ObstacleSpawner>();
        for (int i = 0; i < 3; ++i) {
            // The three side heights are 3, 1 and -1.
            const float y = 3.0f - 2.0f * static_cast<float>(i);
            spawner->topPositions.push_back(child(so, "Top", i, Vec3{0.0f, 6.0f, 0.0f}));
            spawner->leftPositions.push_back(child(so, "Left", i, Vec3{-4.0f, y, 0.0f}));
            spawner->rightPositions.push_back(child(so, "Right", i, Vec3{4.0f, y, 0.0f}));
            spawner->warningsTop.push_back(hidden(child(so, "WarnTop", i, {})));
            spawner->warningsLeft.push_back(hidden(child(so, "WarnLeft", i, {})));
            spawner->warningsRight.push_back(hidden(child(so, "WarnRight", i, {})));
        }
        spawner->warningsLenght = 1.0f;
        // Starts as false so that a test can tell whether the end of the pass set it.
        spawner->endOfCycle = false;
    }
    void makeCliffs() {
        WorldObject* o = w.world.createObject("Cliffs");
        // The wall is off while its sections are filled, because the variants are picked on
        // activation.
        o->setActive(false);
        // Any place but the origin will do: it makes the move to the origin on activation visible.
        o->setPosition(Vec3{2.0f, 7.0f, 0.0f});
        cliffs = o->addComponent<Cliffs>();
        cliffs->speed = 12.0f;
        for (auto* section : {&cliffs->cliffs01, &cliffs->cliffs02, &cliffs->cliffs03}) {
            for (int v = 0; v < 2; ++v) {
                section->push_back(child(o, "Variant", v, {}));
            }
        }
        spawner->stObstacles = o;
    }
    WorldObject* child(WorldObject* parent, const std::string& name, int i, Vec3 at) {
        WorldObject* o = w.world.createObject(name + std::to_string(i), parent);
        o->setPosition(at);
        return o;
    }
    // Returns its argument so that a warning can be created, hidden and stored in one expression.
    static WorldObject* hidden(WorldObject* o) {
        o->setActive(false);
        return o;
    }

    WorldObject& wall() const { return cliffs->object(); }
    // Counts both sides together, because the side of the attack is not known in advance.
    int sideWarningsShown() const {
        int n = 0;
        for (const auto* list : {&spawner->warningsLeft, &spawner->warningsRight}) {
            for (const WorldObject* warning : *list) {
                n += warning->activeSelf() ? 1 : 0;
            }
        }
        return n;
    }
    // Frames until the wall has passed, noting after each frame whether it had crossed the side-attack
    // height and how many side warnings were up.
    struct Step {
        float y;
        int warnings;
    };
    std::vector<Step> runPass() {
        std::vector<Step> steps;
        // The limit of 600 frames ends the loop if the wall never leaves; the caller then sees it
        // still active. The last step is recorded after the frame that switched the wall off, so
        // it holds the height at which it left.
        for (int i = 0; i < 600 && wall().activeSelf(); ++i) {
            w.frame();
            steps.push_back({wall().localPosition().y, sideWarningsShown()});
        }
        return steps;
    }

    PoolWorld w;
    BalloonController* balloon = nullptr;
    ObstacleSpawner* spawner = nullptr;
    Cliffs* cliffs = nullptr;
};

TEST_F(CliffsTest, EveryPassStartsAtTheOriginWithOneVariantOfEachSection) {
    std::set<int> seen;
    for (int pass = 0; pass < 16; ++pass) {
        wall().setActive(true);
        EXPECT_EQ(wall().position(), Vec3{});
        EXPECT_TRUE(cliffs->cliffsAlive);
        EXPECT_TRUE(cliffs->once);
        int s = 0;
        for (const auto* section : {&cliffs->cliffs01, &cliffs->cliffs02, &cliffs->cliffs03}) {
            const bool first = (*section)[0]->activeSelf();
            // The two states must differ, which rules out both variants shown as well as none
            // shown.
            EXPECT_NE(first, (*section)[1]->activeSelf()) << "exactly one variant in section " << s;
            // Gives each variant its own number from 0 to 5: the second variant of the last
            // section is 2 * 2 + 1 = 5. Six different numbers at the end mean that every variant
            // was seen.
            seen.insert(s * 2 + (first ? 0 : 1));
            ++s;
        }
        w.frames(3);
        EXPECT_EQ(cliffs->startPos, Vec3{}) << "the first frame records the origin it was moved to";
        // The reset also switches the wall off, so the next setActive(true) is a real activation
        // that picks again.
        cliffs->ResetCliffsAfterCollision();
    }
    EXPECT_EQ(seen.size(), 6u) << "both variants of every section come up over the passes";
}

TEST_F(CliffsTest, ThePassEndsTheCycleOnlyWhileTheBalloonIsAlive) {
    for (bool alive : {true, false}) {
        balloon->balloonAlive = alive;
        // Cleared for each case, since the pass with a living balloon leaves it true.
        spawner->endOfCycle = false;
        wall().setActive(true);
        const std::vector<Step> steps = runPass();
        ASSERT_FALSE(wall().activeSelf());
        EXPECT_LT(steps.back().y, -cliffs->offY);
        // The last step is the first one below the limit, so the step before it must still be at
        // or above it.
        EXPECT_GE(steps[steps.size() - 2].y, -cliffs->offY) << "it leaves on the first frame below";
        EXPECT_FALSE(cliffs->cliffsAlive);
        EXPECT_EQ(spawner->endOfCycle, alive);
    }
}

TEST_F(CliffsTest, TheSideAttackLeavesOnceAsTheWallCrossesItsHeight) {
    cliffs->afterEnemy = true;
    wall().setActive(true);
    const std::vector<Step> steps = runPass();
    for (const Step& s : steps) {
        // No warning may show down to -29 and exactly one below it. Warnings stay up here, so a
        // second attack that picked another place would raise the count to 2.
        EXPECT_EQ(s.warnings, s.y < -29.0f ? 1 : 0) << "at height " << s.y;
    }
    EXPECT_FALSE(cliffs->once);
}

TEST_F(CliffsTest, WithoutAfterEnemyNoSideAttackComes) {
    wall().setActive(true);
    runPass();
    // A warned enemy comes one second after its warning, so another 1.5 s would bring out one sent
    // late in the pass.
    w.frames(90);
    EXPECT_EQ(sideWarningsShown(), 0);
    for (int k = 2; k < 6; ++k) {
        EXPECT_TRUE(w.active(k).empty()) << "side kind " << k;
    }
}

TEST_F(CliffsTest, AWaitingBossIsReleasedWhenTheCliffsLeaveAndItsReleaseWins) {
    // The release is expected on this item spawner, not on the one the fixture made. Though
    // switched off, it still reports the delayed call.
    auto* items = w.world.createObject("Items")->addComponent<ItemSpawner>();
    items->setEnabled(false);
    balloon->balloonAlive = true;
    wall().setActive(true);
    cliffs->releaseBossAfterCliffs = true;
    runPass();
    EXPECT_FALSE(cliffs->releaseBossAfterCliffs);
    EXPECT_TRUE(items->isDelayed("ReleaseBoss"));
    // With the balloon alive the end of a pass would set this flag, so false shows that the boss
    // release takes precedence.
    EXPECT_FALSE(spawner->endOfCycle) << "no new wave starts while the boss comes";
}

TEST_F(CliffsTest, ResetAfterCollisionParksTheWallAtItsStartAndReleasesAWaitingBoss) {
    auto* items = w.world.createObject("Items")->addComponent<ItemSpawner>();
    items->setEnabled(false);
    wall().setActive(true);
    // Half a second of movement takes the wall away from the origin, so the position check after
    // the reset means something.
    w.frames(30);
    cliffs->releaseBossAfterCliffs = true;
    cliffs->ResetCliffsAfterCollision();
    EXPECT_FALSE(wall().activeSelf());
    EXPECT_EQ(wall().position(), Vec3{});
    EXPECT_FALSE(cliffs->cliffsAlive);
    EXPECT_TRUE(items->isDelayed("ReleaseBoss"));
    EXPECT_FALSE(spawner->endOfCycle);
}

} // namespace
} // namespace updraft::test
