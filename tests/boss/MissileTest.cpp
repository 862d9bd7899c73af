/*
 * Follows missiles from loading to their return to the pool. A base takes a missile when it is
 * activated and fires it when the balloon touches the base. The missile then aims for about two
 * seconds while its marker creeps onto the balloon, leaves its silo and flies to where the marker
 * stopped. The tests interrupt that path with blasts, thorns, a departing base or an early hit,
 * and check that the missile is back in the pool's queue exactly once.
 */
#include "game/boss/Missile.h"
#include "game/boss/AlienBase.h"
#include "game/menus/AchievementManager.h"
#include "tests/hazards/PoolTestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace updraft::test {
namespace {

constexpr int kGemReward = 8;
constexpr int kExplosion = 9;
constexpr int kMissile = 16;

// Kind 16 is a missile with its marker and flames; bases ride on saucers the tests make and move.
class MissileTest : public ::testing::Test {
protected:
    // Kinds are numbered from 0, so holding kind 16 takes 17 of them. The missile's recipe is
    // registered before start.
    MissileTest() : w(kMissile + 1) {
        w.setKind(kMissile, [](WorldObject& o) {
            o.setTag("BalloonBomb");
            auto* m = o.addComponent<Missile>();
            m->crossair = o.world().createObject("Crossair", &o);
            m->flames = o.world().createObject("Flames", &o);
            m->flames->setActive(false);
        });
        w.world.createObject("Achievements")->addComponent<AchievementManager>();
        balloon = w.world.createObject("Balloon");
        balloon->setTag("Balloon");
        balloon->setPosition(Vec3{0.0f, -3.0f, 0.0f});
        w.start();
    }

    AlienBase* base(int num, Vec3 at) {
        WorldObject* saucer = w.world.createObject("Saucer" + std::to_string(num));
        // Kept inactive until the silo and number are set, because activation is what makes the
        // base load its missile. Callers can use b->missile as soon as this returns.
        saucer->setActive(false);
        saucer->setPosition(at);
        WorldObject* silo = w.world.createObject("Silo", saucer);
        silo->setLocalPosition(Vec3{0.0f, -0.3f, 0.0f});
        auto* b = saucer->addComponent<AlienBase>();
        b->silo = silo;
        b->baseNum = num;
        saucer->setActive(true);
        return b;
    }
    // Works only while the missile is loaded. Firing clears the base's pointer, so tests fetch the
    // missile beforehand.
    static Missile* missileOf(const AlienBase* b) { return b->missile->getComponent<Missile>(); }
    // Counts how often one object waits in the missile queue. Two entries would let the pool hand
    // the same missile out twice.
    size_t count(const WorldObject* o) {
        const auto& q = w.queue(kMissile);
        return static_cast<size_t>(std::count(q.begin(), q.end(), o));
    }
    void fire(AlienBase* b) { b->onBeginTouch(*balloon); }

    PoolWorld w;
    WorldObject* balloon = nullptr;
};

TEST_F(MissileTest, ABaseLoadsItsSiloAndFiresOnceOnlyTheMissilesOfItsNumber) {
    AlienBase* one = base(1, Vec3{-1.0f, 3.0f, 0.0f});
    AlienBase* two = base(2, Vec3{1.0f, 3.0f, 0.0f});
    Missile* m1 = missileOf(one);
    Missile* m2 = missileOf(two);
    EXPECT_EQ(m1->object().parent(), &one->object());
    EXPECT_NEAR(m1->object().localScale().x, 0.8f, 1e-5f);
    EXPECT_EQ(m1->rocketNum, 1);
    EXPECT_FALSE(m1->crossair->activeSelf());
    fire(one);
    EXPECT_TRUE(one->released);
    EXPECT_EQ(one->missile, nullptr);
    EXPECT_TRUE(m1->aim);
    EXPECT_EQ(m1->player, balloon);
    EXPECT_TRUE(m1->crossair->activeSelf());
    EXPECT_FALSE(m2->aim);
    // A second firing would start a new routine and change the handle, so an equal handle shows
    // the second touch did nothing.
    const RoutineHandle firstLaunch = m1->rocket;
    fire(one);
    EXPECT_EQ(m1->rocket, firstLaunch) << "a base fires only once per activation";
}

TEST_F(MissileTest, AMissileFliesToWhereTheMarkerStoppedAndExplodesThere) {
    AlienBase* b = base(1, Vec3{0.0f, 2.0f, 0.0f});
    Missile* m = missileOf(b);
    fire(b);
    // The aim lasts 2 s, or 120 frames. Frame 119 is still aiming, and two frames later the
    // missile has left.
    w.frames(119);
    EXPECT_FALSE(m->shoot);
    EXPECT_EQ(m->object().parent(), &b->object()) << "it stays in the silo while it aims";
    w.frames(2);
    ASSERT_TRUE(m->shoot);
    EXPECT_EQ(m->object().parent(), nullptr);
    EXPECT_TRUE(m->flames->activeSelf());
    const Vec3 stop = m->crossair->position();
    EXPECT_LT(distance(stop, Vec3{0.0f, -3.0f, 0.0f}), 0.01f) << "the marker crept onto the balloon";
    // Moved after the marker stopped, so a missile still chasing the balloon would explode 1.5
    // units away from the expected point.
    balloon->setPosition(Vec3{1.5f, -3.0f, 0.0f});
    w.frames(30);
    EXPECT_EQ(m->crossair->position(), stop) << "the marker no longer follows the balloon";
    w.frames(120);
    EXPECT_TRUE(PoolWorld::parked(m->object()));
    ASSERT_FALSE(w.active(kExplosion).empty());
    EXPECT_LT(distance(w.active(kExplosion).back()->position(), stop), 0.03f);
}

TEST_F(MissileTest, BlastAndThornsDestroyOnlyAMissileInFlight) {
    for (const char* tag : {"Blow", "Thorn"}) {
        SCOPED_TRACE(tag);
        AlienBase* b = base(1, Vec3{0.0f, 2.0f, 0.0f});
        Missile* m = missileOf(b);
        m->onBeginTouch(w.tagged(tag)); // loaded
        fire(b);
        m->onBeginTouch(w.tagged(tag)); // aiming
        EXPECT_TRUE(m->object().activeSelf());
        w.frames(121);
        ASSERT_TRUE(m->shoot);
        // Diamonds from the previous tag may still be active, so the reward is measured as a
        // difference of six.
        const size_t diamonds = w.active(kGemReward).size();
        m->onBeginTouch(w.tagged(tag));
        w.frames(60);
        EXPECT_TRUE(PoolWorld::parked(m->object()));
        EXPECT_EQ(w.active(kGemReward).size(), diamonds + 6);
        w.world.destroy(&b->object());
        w.frame();
    }
}

TEST_F(MissileTest, ABaseLeavingBeforeDuringOrAfterTheAim) {
    struct Case {
        const char* when;
        int framesAfterFiring; // -1: never fired
        bool returnedUnseen;
    };
    // The aim ends near frame 120, so 60 frames fall in the middle of it and 130 just after
    // launch. With -1 the base leaves with its missile still loaded.
    for (Case c : {Case{"before", -1, true}, Case{"during", 60, false}, Case{"after", 130, false}}) {
        SCOPED_TRACE(c.when);
        AlienBase* b = base(1, Vec3{0.0f, 2.0f, 0.0f});
        Missile* m = missileOf(b);
        const size_t explosions = w.active(kExplosion).size();
        if (c.framesAfterFiring >= 0) {
            fire(b);
            w.frames(c.framesAfterFiring);
        }
        b->object().setActive(false);
        // The missile has to be detached in all three cases. Under the inactive saucer a fired one
        // would be inactive too and could not finish its flight.
        EXPECT_EQ(m->object().parent(), nullptr);
        if (c.returnedUnseen) {
            EXPECT_TRUE(PoolWorld::parked(m->object()));
            EXPECT_EQ(w.active(kExplosion).size(), explosions);
        } else {
            EXPECT_TRUE(m->object().activeInHierarchy()) << "a fired missile flies on by itself";
            // Enough for the 60 frames of aim that remain in the second case as well as the
            // flight.
            w.frames(300);
            EXPECT_TRUE(PoolWorld::parked(m->object())) << "and ends at its marker";
            EXPECT_EQ(w.active(kExplosion).size(), explosions + 1);
        }
        EXPECT_EQ(count(&m->object()), 1u);
        w.world.destroy(&b->object());
        w.frame();
    }
}

TEST_F(MissileTest, ALoadedMissileThatEndsOnTheBalloonIsGivenBackOnce) {
    AlienBase* b = base(1, Vec3{0.0f, 2.0f, 0.0f});
    // Saved first, so the later checks do not depend on what the base's pointer holds after the
    // missile has ended.
    WorldObject* loaded = b->missile;
    loaded->getComponent<Missile>()->onBeginTouch(*balloon);
    EXPECT_TRUE(PoolWorld::parked(*loaded));
    EXPECT_EQ(loaded->parent(), nullptr);
    // The base leaves after its missile has already gone back. Returning it again here would put a
    // second entry in the queue.
    b->object().setActive(false);
    EXPECT_EQ(count(loaded), 1u);
}

} // namespace
} // namespace updraft::test
