/*
 * Follows rockets that hang from a launcher, drop, spin while a marker finds the balloon, and dive
 * at the marker's last place. A launcher takes a rocket when activated and releases it while
 * inside a narrow strip around the middle. The phase field counts the stages, 1 for hanging and
 * dropping and 2 for the spin, and the tests step frames until it changes. They also check that a
 * rocket goes back to the pool once and in its starting state, whether it was fired or not.
 */
#include "game/boss/Rocket.h"
#include "game/boss/RocketLauncher.h"
#include "tests/hazards/PoolTestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace updraft::test {
namespace {

constexpr int kGemReward = 8;
constexpr int kExplosion = 9;
constexpr int kRocket = 18;

// Kind 18 is a rocket with its marker and flames; launchers are made by the tests and moved by hand.
class RocketTest : public ::testing::Test {
protected:
    // Rocket kind 18 needs 19 kinds, counted from 0. Marker and flames start switched off, the
    // state a rocket must return to when it is parked.
    RocketTest() : w(kRocket + 1) {
        w.setKind(kRocket, [](WorldObject& o) {
            o.setTag("BalloonBomb");
            auto* r = o.addComponent<Rocket>();
            r->crossair = o.world().createObject("Crossair", &o);
            r->crossair->setActive(false);
            r->flames = o.world().createObject("Flames", &o);
            r->flames->setActive(false);
            r->speed = 5.0f;
        });
        balloon = w.world.createObject("Balloon");
        balloon->setTag("Balloon");
        balloon->setPosition(Vec3{0.0f, -3.0f, 0.0f});
        w.start();
        // Runs after start, when the queue holds the rockets. Each one gets the target, so it does
        // not matter which one a launcher draws.
        for (WorldObject* o : w.queue(kRocket)) {
            o->getComponent<Rocket>()->target = balloon;
        }
    }

    RocketLauncher* launcher(int num, Vec3 at) {
        WorldObject* ship = w.world.createObject("Ship" + std::to_string(num));
        // Inactive until the hook and number are assigned, because the launcher takes its rocket
        // on activation.
        ship->setActive(false);
        ship->setPosition(at);
        WorldObject* hook = w.world.createObject("Hook", ship);
        hook->setLocalPosition(Vec3{0.0f, -0.5f, 0.0f});
        auto* l = ship->addComponent<RocketLauncher>();
        l->launcher = hook;
        l->thisLauncherNum = num;
        ship->setActive(true);
        return l;
    }
    // Unlike a base with its missile, a launcher still refers to its rocket after launch, so this
    // also works on a fired one.
    static Rocket* rocketOf(const RocketLauncher* l) { return l->rocket->getComponent<Rocket>(); }
    size_t count(int kind, const WorldObject* o) {
        const auto& q = w.queue(kind);
        return static_cast<size_t>(std::count(q.begin(), q.end(), o));
    }

    PoolWorld w;
    WorldObject* balloon = nullptr;
};

TEST_F(RocketTest, ARocketFiresOnlyWhileItsLauncherIsWithinTheMiddleStrip) {
    struct Case {
        float x;
        bool fires;
    };
    // The strip is open at 0.2: 0.19 on either side fires, exactly 0.2 does not.
    for (Case c : {Case{0.19f, true}, Case{-0.19f, true}, Case{0.2f, false}, Case{-1.0f, false}}) {
        SCOPED_TRACE(c.x);
        RocketLauncher* l = launcher(1, Vec3{c.x, 2.0f, 0.0f});
        // Kept separately so the rocket can still be checked after its launcher is switched off.
        WorldObject* hanging = l->rocket;
        EXPECT_EQ(hanging->parent(), &l->object());
        EXPECT_EQ(rocketOf(l)->rocketID, 1);
        w.frame();
        EXPECT_EQ(rocketOf(l)->launch, c.fires);
        EXPECT_EQ(l->launched, c.fires);
        const size_t explosions = w.active(kExplosion).size();
        l->object().setActive(false);
        if (c.fires) {
            EXPECT_TRUE(hanging->activeSelf()) << "a fired rocket finishes on its own";
            // Ends the fired rocket by hand, so it is not still flying when the next case counts
            // explosions.
            hanging->getComponent<Rocket>()->Collision();
        } else {
            EXPECT_TRUE(PoolWorld::parked(*hanging)) << "an unfired rocket goes back with its launcher";
            EXPECT_EQ(hanging->parent(), nullptr);
            EXPECT_EQ(w.active(kExplosion).size(), explosions);
        }
        w.world.destroy(&l->object());
        w.frame();
    }
}

TEST_F(RocketTest, OfTwoLaunchersOnlyTheRocketActivatedFirstFires) {
    RocketLauncher* first = launcher(1, Vec3{0.0f, 2.0f, 0.0f});
    RocketLauncher* second = launcher(2, Vec3{0.0f, 1.0f, 0.0f});
    // The count is static and shared by the rockets. An exact 2 also requires that rockets from
    // earlier tests have been taken off it.
    EXPECT_EQ(Rocket::rocketCount, 2);
    w.frames(3);
    EXPECT_TRUE(rocketOf(first)->launch);
    // The second launcher is in the strip as well, so being within it is not enough while an
    // earlier rocket is active.
    EXPECT_FALSE(rocketOf(second)->launch);
    WorldObject* unfired = second->rocket;
    second->object().setActive(false);
    EXPECT_TRUE(PoolWorld::parked(*unfired));
}

TEST_F(RocketTest, DropSpinAndDiveAtWhereTheMarkerStopped) {
    RocketLauncher* l = launcher(1, Vec3{0.0f, 2.0f, 0.0f});
    Rocket* r = rocketOf(l);
    // Taken while the rocket still hangs. The drop ends 0.4 below this position.
    const Vec3 dropPoint = r->object().position() - Vec3{0.0f, 0.4f, 0.0f};
    w.frame();
    // Moved three units aside right after the launch. A rocket still attached would be carried
    // along and miss the drop point.
    l->object().setPosition(Vec3{3.0f, 2.0f, 0.0f}); // the ship flies on
    while (r->phase == 1) {
        w.frame();
    }
    EXPECT_EQ(r->object().parent(), nullptr);
    EXPECT_LT(distance(r->object().position(), dropPoint), 0.02f);
    w.frame();
    EXPECT_TRUE(r->crossair->activeSelf());
    EXPECT_EQ(r->crossair->parent(), nullptr);
    while (r->phase == 2) {
        w.frame();
    }
    const Vec3 stop = r->crossair->position();
    EXPECT_LT(distance(stop, balloon->position()), 0.01f) << "the marker caught up with the balloon";
    // The marker has stopped by now, so the dive must go to the old place and not follow the
    // balloon.
    balloon->setPosition(Vec3{1.5f, -3.0f, 0.0f}); // the escape
    w.frame();
    EXPECT_TRUE(r->flames->activeSelf());
    // The rocket's up direction is its nose, and it must point from the rocket to the marker.
    EXPECT_LT(distance(r->object().up(), (stop - r->object().position()).normalized()), 1e-3f);
    w.frames(120);
    EXPECT_TRUE(PoolWorld::parked(r->object()));
    ASSERT_EQ(w.active(kExplosion).size(), 1u);
    EXPECT_LT(distance(w.active(kExplosion).front()->position(), stop), 0.03f);
    // A parked rocket is handed out again, so its marker must be back under it and hidden, the
    // flames off and the phase at 1.
    EXPECT_EQ(r->crossair->parent(), &r->object());
    EXPECT_FALSE(r->crossair->activeSelf());
    EXPECT_FALSE(r->flames->activeSelf());
    EXPECT_EQ(r->phase, 1);
}

TEST_F(RocketTest, TheBlastDestroysAFiredRocketForSixDiamondsAndLeavesAHangingOneAlone) {
    // At x 1 the launcher is outside the strip, so the rocket stays hanging and the first blast
    // must not affect it. Moving the launcher to x 0 then lets it fire.
    RocketLauncher* l = launcher(1, Vec3{1.0f, 2.0f, 0.0f});
    Rocket* r = rocketOf(l);
    r->onBeginTouch(w.tagged("Blow"));
    EXPECT_TRUE(r->object().activeSelf());
    l->object().setPosition(Vec3{0.0f, 2.0f, 0.0f});
    w.frames(2);
    ASSERT_TRUE(r->launch);
    r->onBeginTouch(w.tagged("Blow"));
    w.frames(60);
    EXPECT_TRUE(PoolWorld::parked(r->object()));
    EXPECT_EQ(w.active(kGemReward).size(), 6u);
}

TEST_F(RocketTest, AHangingRocketThatEndsOnTheBalloonIsGivenBackOnce) {
    RocketLauncher* l = launcher(1, Vec3{1.0f, 2.0f, 0.0f});
    WorldObject* hanging = l->rocket;
    // The touch parks the rocket and detaches it while its launcher is still active. Switching the
    // launcher off afterwards must not queue it a second time.
    hanging->getComponent<Rocket>()->onBeginTouch(*balloon);
    EXPECT_TRUE(PoolWorld::parked(*hanging));
    EXPECT_EQ(hanging->parent(), nullptr) << "nothing parked rides on a pooled hazard";
    l->object().setActive(false);
    EXPECT_EQ(count(kRocket, hanging), 1u);
}

TEST_F(RocketTest, ALauncherWithoutRocketsInItsLevelStaysIdle) {
    // Shrinking to 18 templates leaves kinds 0 to 17, and erasing the queue removes the rockets
    // already made, so the pool has nothing of kind 18 to give.
    w.pool->templates.resize(kRocket);
    w.pool->poolDictionary.erase(kRocket);
    // Placed in the middle of the strip, where a rocket would fire at once. The frames and the
    // switch-off below have no checks of their own; they must simply run through with a null
    // rocket.
    RocketLauncher* l = launcher(1, Vec3{0.0f, 2.0f, 0.0f});
    EXPECT_EQ(l->rocket, nullptr);
    w.frames(2);
    l->object().setActive(false);
}

} // namespace
} // namespace updraft::test
