/*
 * Checks the boss's falling shots, taken from a pooled world. A shot sets its speed in its first
 * frame from the active boss, then falls and spins until a touch or leaving the screen returns it
 * to the pool. Tests call start themselves before firing, since SetUp only registers the kind.
 */
#include "game/boss/Projectile.h"
#include "game/boss/Boss.h"
#include "tests/hazards/PoolTestWorld.h"

#include <gtest/gtest.h>

namespace updraft::test {
namespace {

constexpr int kKind = 20;
constexpr int kExplosion = 9;

class ProjectileTest : public testing::Test {
protected:
    void SetUp() override {
        w.setKind(kKind, [](WorldObject& o) { o.addComponent<Projectile>(); });
    }
    // The shot has already lived one frame when this returns: its speed is set and it has moved
    // one step.
    WorldObject* fire(Vec3 at = {}) {
        WorldObject* o = w.pool->SpawnPooledObjectReturn(kKind, at);
        w.frame();
        return o;
    }

    PoolWorld w{21};
};

TEST_F(ProjectileTest, SpeedComesFromTheBossDifficultyTheFirstTimeAnObjectIsUsed) {
    // Difficulty 0 stands for no active boss and gives the base speed of 2. Difficulty 2 gives
    // 2.4, 3 gives 2.8, and 7 stays at 2.8.
    const std::pair<int, float> speeds[] = {{0, 2.0f}, {1, 2.0f}, {2, 2.4f}, {3, 2.8f}, {7, 2.8f}};
    for (const auto& [difficulty, speed] : speeds) {
        // A separate world per row, because the boss must be set up before the shot's first frame
        // and a used shot keeps its speed.
        PoolWorld pw(21);
        pw.setKind(kKind, [](WorldObject& o) { o.addComponent<Projectile>(); });
        WorldObject* bossObject = pw.world.createObject("Boss");
        if (difficulty == 0) {
            bossObject->setActive(false);
        } else {
            bossObject->addComponent<Boss>()->difficulty = difficulty;
        }
        pw.start();
        WorldObject* shot = pw.pool->SpawnPooledObjectReturn(kKind, {});
        pw.frame();
        EXPECT_EQ(shot->getComponent<Projectile>()->speed, speed) << "difficulty " << difficulty;
        EXPECT_EQ(shot->getComponent<Projectile>()->movement, (Vec3{0.0f, -speed, 0.0f}));
    }
}

TEST_F(ProjectileTest, ItFallsAndSpinsAndKeepsItsSpeedWhenReused) {
    w.start();
    WorldObject* shot = fire({1.0f, 3.0f, 0.0f});
    w.frames(60);
    // One frame in fire plus 60 here make 61 steps: 3 - 2 * 61 / 60 is about 0.967, and the spin
    // is about -203.3 degrees.
    EXPECT_NEAR(shot->position().y, 3.0f - 2.0f * 61.0f / 60.0f, 1e-3f);
    EXPECT_NEAR(shot->localRotation(), -200.0f * 61.0f / 60.0f, 1e-2f);
    // No difficulty gives 9, so a repeated first frame would show by overwriting it. The shot is
    // reactivated by hand to be sure the same object is reused.
    shot->getComponent<Projectile>()->speed = 9.0f;
    w.pool->ReturnPooledObjectToQueue(kKind, shot, false);
    shot->setActive(true);
    w.frame();
    EXPECT_EQ(shot->getComponent<Projectile>()->speed, 9.0f) << "the first frame runs once per object";
}

TEST_F(ProjectileTest, ItExplodesOnTheBalloonTheBlastOrAThornAndVanishesQuietlyOffScreen) {
    w.start();
    size_t explosions = 0;
    for (const char* tag : {"Balloon", "Blow", "Thorn"}) {
        WorldObject* shot = fire();
        shot->getComponent<Projectile>()->onBeginTouch(w.tagged(tag));
        EXPECT_TRUE(PoolWorld::parked(*shot)) << tag;
        EXPECT_EQ(w.active(kExplosion).size(), ++explosions) << tag;
    }
    WorldObject* shot = fire();
    // Touching an enemy or entering the boundary changes nothing. Leaving the boundary parks the
    // shot without an explosion.
    shot->getComponent<Projectile>()->onBeginTouch(w.tagged("Enemy"));
    shot->getComponent<Projectile>()->onBeginTouch(w.tagged("Boundary"));
    EXPECT_TRUE(shot->activeSelf());
    shot->getComponent<Projectile>()->onEndTouch(w.tagged("Boundary"));
    EXPECT_TRUE(PoolWorld::parked(*shot));
    EXPECT_EQ(w.active(kExplosion).size(), explosions);
}

} // namespace
} // namespace updraft::test
