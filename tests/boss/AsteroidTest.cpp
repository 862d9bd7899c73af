/*
 * Checks the life of a falling asteroid from spawn through stop and explosion to reuse, by
 * stepping a pooled world one frame at a time. The fixture describes the asteroid as pool kind 1,
 * and each test spawns instances that take a number from the shared Asteroid::asteroidCounter.
 * Number 1 stops and explodes after its delay, while number 2 keeps falling. The explosion itself
 * shows in two steps: first the animator flag, then a call to Explosion(), which the tests make by
 * hand to park the object.
 */
#include "game/boss/Asteroid.h"
#include "game/hazards/EnemyPhysics.h"
#include "game/run/ScoreManager.h"
#include "platform/media/Animator.h"
#include "tests/hazards/PoolTestWorld.h"

#include <gtest/gtest.h>

namespace updraft::test {
namespace {

constexpr int kAsteroid = 1;
constexpr int kExplosion = 9;

// Kind 1 is an asteroid: an enemy mover falling at 1 unit/s and an animator with the "Explosion" flag.
class AsteroidTest : public ::testing::Test {
protected:
    // Kinds are indexes starting at 0, so the pool needs one more than the highest kind used: 10
    // for kind 9.
    AsteroidTest() : w(kExplosion + 1) {
        w.setKind(kAsteroid, [](WorldObject& o) {
            o.setTag("Enemy");
            auto* e = o.addComponent<EnemyPhysics>();
            e->top = true;
            auto* anim = o.addComponent<Animator>();
            anim->parameters.bools = {"Explosion"};
            auto* a = o.addComponent<Asteroid>();
            a->anim = anim;
            a->enemyPhysics = e;
        });
        // A score keeper that only hands the enemies their kill reward.
        w.world.createObject("Score")->addComponent<ScoreManager>()->setEnabled(false);
        w.start();
    }
    Asteroid* spawn(float x) {
        WorldObject* o = w.pool->SpawnPooledObjectReturn(kAsteroid, Vec3{x, 4.0f, 0.0f});
        // Speed is set on each spawn, so the fall distances below can be worked out at 1 unit per
        // second.
        o->getComponent<EnemyPhysics>()->speed = 1.0f;
        return o->getComponent<Asteroid>();
    }
    static bool exploding(const Asteroid* a) { return a->anim->getBool("Explosion"); }

    PoolWorld w;
};

TEST_F(AsteroidTest, AnAsteroidAloneStopsAndExplodesAfterItsDelay) {
    Asteroid* a = spawn(0.0f);
    EXPECT_EQ(a->asteroidNum, 1);
    EXPECT_GE(a->explosionTime, 1.0f);
    EXPECT_LE(a->explosionTime, 3.0f);
    // The delay in whole frames, rounded down: 1.51 s gives 90. After 89 frames the flag must be
    // off and after 91 it must be on, which leaves room for the rounding.
    const int fuse = static_cast<int>(a->explosionTime * 60.0f);
    w.frames(fuse - 1);
    EXPECT_FALSE(exploding(a));
    w.frames(2);
    EXPECT_TRUE(exploding(a));
    EXPECT_FALSE(a->enemyPhysics->enabled());
    const float stoppedAt = a->object().position().y;
    w.frames(10);
    EXPECT_FLOAT_EQ(a->object().position().y, stoppedAt);
    a->Explosion();
    EXPECT_TRUE(PoolWorld::parked(a->object()));
    EXPECT_EQ(w.active(kExplosion).size(), 1u);
    EXPECT_EQ(Asteroid::asteroidCounter, 0);
}

TEST_F(AsteroidTest, OfTwoTogetherTheFirstExplodesAndTheSecondFliesOn) {
    Asteroid* first = spawn(-1.0f);
    Asteroid* second = spawn(1.0f);
    EXPECT_EQ(first->asteroidNum, 1);
    EXPECT_EQ(second->asteroidNum, 2);
    // 200 frames are about 3.33 s, longer than the longest delay of 3 s. The second asteroid falls
    // from 4 to about 0.67 in that time, below the limit of 1 checked here.
    w.frames(200);
    EXPECT_TRUE(exploding(first));
    EXPECT_FALSE(exploding(second));
    EXPECT_TRUE(second->enemyPhysics->enabled());
    EXPECT_LT(second->object().position().y, 4.0f - 3.0f);
    Asteroid* third = spawn(0.0f); // the count wraps: 1, 2, then 1 again
    EXPECT_EQ(third->asteroidNum, 1);
}

TEST_F(AsteroidTest, AReusedAsteroidFliesAgain) {
    Asteroid* a = spawn(0.0f);
    w.frames(200);
    a->anim->SetBool("Explosion", false); // what its explosion animation does before it ends
    a->Explosion();
    Asteroid* again = spawn(0.0f);
    ASSERT_EQ(again, w.active(kAsteroid).front()->getComponent<Asteroid>());
    EXPECT_TRUE(again->enemyPhysics->enabled());
    // A timer left over from the earlier flight would shorten the delay of this one.
    EXPECT_EQ(again->explosionTimer, 0.0f);
    w.frames(10);
    EXPECT_LT(again->object().position().y, 4.0f);
}

} // namespace
} // namespace updraft::test
