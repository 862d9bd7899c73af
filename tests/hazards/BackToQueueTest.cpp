/*
 * Checks how long a pooled effect stays out and where it goes afterwards. Each test gives kind 1 a
 * BackToQueue component, spawns one object through the pool and steps time by quarter seconds:
 * eight frames make exactly 2.0 s, the ninth makes 2.25 s and sends it back.
 */
#include "game/hazards/BackToQueue.h"
#include "game/hazards/Pool.h"
#include "tests/hazards/PoolTestWorld.h"

#include <gtest/gtest.h>

namespace updraft::test {
namespace {

// Quarter-second frames add up exactly, so "above 2 s" falls on the ninth frame.
constexpr float kQuarter = 0.25f;

TEST(BackToQueueTest, AnEffectReturnsOnTheFirstFrameAboveTwoSecondsAndCountsAgainWhenReused) {
    PoolWorld w(2);
    w.setKind(1, [](WorldObject& o) { o.addComponent<BackToQueue>()->queueNumber = 1; });
    Pool& pool = w.start();

    // The second use may get another object from the queue, so the timer is checked at zero again
    // after the spawn.
    for (int use = 0; use < 2; ++use) {
        WorldObject* effect = pool.SpawnPooledObjectReturn(1, Vec3{1.0f, 0.0f, 0.0f});
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(effect->getComponent<BackToQueue>()->timer, 0.0f) << "use " << use;
        w.frames(8, kQuarter);
        EXPECT_TRUE(effect->activeSelf()) << "use " << use << ": exactly 2 s is not above 2 s";
        w.frame(kQuarter);
        EXPECT_FALSE(effect->activeSelf()) << "use " << use;
        EXPECT_EQ(effect->position(), (Vec3{9999.0f, 9999.0f, 0.0f}));
        EXPECT_EQ(w.queue(1).back(), effect);
        EXPECT_EQ(w.queue(1).size(), 6u);
        // Parked, it no longer counts.
        w.frames(4, kQuarter);
        EXPECT_EQ(w.queue(1).size(), 6u);
    }
}

TEST(BackToQueueTest, AnEffectReturnsUnderItsQueueNumberWithoutAnExplosion) {
    PoolWorld w(10);
    // The object is taken from queue 1, which drops from 6 to 5, yet it must land in queue 0: the
    // component's number decides, not the kind it was spawned as.
    w.setKind(1, [](WorldObject& o) { o.addComponent<BackToQueue>()->queueNumber = 0; });
    Pool& pool = w.start();
    WorldObject* effect = pool.SpawnPooledObjectReturn(1, Vec3{});
    w.frames(9, kQuarter);
    EXPECT_EQ(w.queue(0).back(), effect);
    EXPECT_EQ(w.queue(1).size(), 5u);
    EXPECT_TRUE(w.active(9).empty());
    EXPECT_TRUE(w.playing().empty());
}

} // namespace
} // namespace updraft::test
