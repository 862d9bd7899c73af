/*
 * Checks where ships drop bombs and what a bomb does from its release to its return to the pool.
 * The fixture registers a hand-built bomb kind beside the pool's other kinds and starts the pool
 * world. Ship tests move a ship by hand through frames of zero length, so only its height matters.
 * Bomb tests let real frame time pass and count the active objects of a kind to see explosions and
 * gems.
 */
#include "game/boss/SpaceshipBomb.h"
#include "game/boss/SpaceshipBombSpawner.h"
#include "platform/media/Sprite.h"
#include "platform/physics/CircleArea.h"
#include "tests/hazards/PoolTestWorld.h"

#include <gtest/gtest.h>

namespace updraft::test {
namespace {

constexpr int kGemReward = 8;
constexpr int kExplosion = 9;
constexpr int kBomb = 17;

class SpaceshipBombTest : public ::testing::Test {
protected:
    // Kinds are numbered from 0, so the count has to be one more than the highest index used, 17.
    SpaceshipBombTest() : w(kBomb + 1) {
        w.setKind(kBomb, [](WorldObject& o) {
            o.setTag("BalloonBomb");
            auto* b = o.addComponent<SpaceshipBomb>();
            // The bomb reaches its sprite and collider through these two fields, so they are wired
            // here before the world starts.
            b->rend = o.addComponent<Sprite>();
            b->m_collider = o.addComponent<CircleArea>();
        });
        w.start();
    }

    SpaceshipBombSpawner* ship(float y) {
        WorldObject* o = w.world.createObject("Ship");
        o->setPosition(Vec3{0.5f, y, 0.0f});
        return o->addComponent<SpaceshipBombSpawner>();
    }
    // Moves a ship down to y -5 in steps of 0.05 and notes the heights at which bombs appeared.
    std::vector<float> fly(SpaceshipBombSpawner* s) {
        std::vector<float> drops;
        while (s->object().position().y > -5.0f) {
            const size_t before = w.active(kBomb).size();
            // A frame of zero length lets the spawner see the new height while timed behaviour
            // stands still. Bombs dropped earlier therefore stay active, and a larger count means
            // a new drop.
            w.frame(0.0f);
            if (w.active(kBomb).size() > before) {
                drops.push_back(s->object().position().y);
            }
            s->object().translate(Vec3{0.0f, -0.05f, 0.0f});
        }
        return drops;
    }

    PoolWorld w;
};

TEST_F(SpaceshipBombTest, OnlyTheFirstActiveShipDropsAndStrictlyAtFourZeroMinusThree) {
    SpaceshipBombSpawner* first = ship(5.0f);
    SpaceshipBombSpawner* second = ship(5.0f);
    EXPECT_EQ(SpaceshipBombSpawner::bombSpawnerCount, 2);
    // The first ship waits at height 5 meanwhile, so a bomb from either ship would show up here.
    EXPECT_TRUE(fly(second).empty()) << "a ship activated while another was active drops nothing";
    const std::vector<float> drops = fly(first);
    ASSERT_EQ(drops.size(), 3u);
    EXPECT_NEAR(drops[0], 4.0f, 0.1f);
    EXPECT_NEAR(drops[1], 0.0f, 0.1f);
    EXPECT_NEAR(drops[2], -3.0f, 0.1f);
    second->object().setActive(false);
    first->object().setActive(false);
    // With both ships inactive the shared count starts over, so this one becomes number 1. It
    // still drops nothing at 0 or -3, because the drop at 4 has to come first.
    SpaceshipBombSpawner* late = ship(3.5f);
    EXPECT_EQ(late->bombSpawnerNum, 1);
    EXPECT_TRUE(fly(late).empty()) << "a ship that never passes height 4 drops nothing";
}

TEST_F(SpaceshipBombTest, ABombSinksUntouchableThenBurstsForHalfASecond) {
    w.pool->SpawnPooledObject(kBomb, Vec3{0.0f, 2.0f, 0.0f});
    WorldObject* bomb = w.active(kBomb).front();
    auto* b = bomb->getComponent<SpaceshipBomb>();
    const float spin = static_cast<float>(b->rotSpeed);
    EXPECT_TRUE(b->rend->enabled());
    EXPECT_FALSE(b->m_collider->enabled()) << "neither the balloon nor the blast can touch it yet";
    w.frames(60);
    // Sixty frames are one second, in which the bomb sinks 0.8 units and turns by rotSpeed
    // degrees.
    EXPECT_NEAR(bomb->position().y, 2.0f - 0.8f, 1e-3f);
    EXPECT_NEAR(bomb->rotation(), spin, 1e-2f);
    EXPECT_TRUE(w.active(kExplosion).empty());
    w.frames(12); // 1.2 s
    EXPECT_FALSE(b->rend->enabled());
    EXPECT_TRUE(b->m_collider->enabled());
    EXPECT_EQ(w.active(kExplosion).size(), 1u);
    w.frames(29);
    EXPECT_TRUE(bomb->activeSelf());
    w.frames(1); // 0.5 s later
    EXPECT_TRUE(PoolWorld::parked(*bomb));
    EXPECT_EQ(w.active(kExplosion).size(), 1u) << "the burst's own return adds no explosion";
}

TEST_F(SpaceshipBombTest, TheBlastInTheBurstPaysSixDiamonds) {
    w.pool->SpawnPooledObject(kBomb, Vec3{});
    WorldObject* bomb = w.active(kBomb).front();
    // The burst starts by frame 72 and lasts 30 frames, so frame 73 falls inside the time when the
    // collider is on.
    w.frames(73);
    bomb->getComponent<SpaceshipBomb>()->onBeginTouch(w.tagged("Blow"));
    EXPECT_TRUE(PoolWorld::parked(*bomb));
    w.frames(60);
    EXPECT_EQ(w.active(kGemReward).size(), 6u);
    // One explosion comes from the burst itself and one from the touch.
    EXPECT_EQ(w.active(kExplosion).size(), 2u);
}

} // namespace
} // namespace updraft::test
