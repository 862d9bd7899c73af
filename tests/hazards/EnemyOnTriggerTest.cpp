/*
 * Checks a trigger that sends one side enemy a second after the balloon touches it. The touch
 * shows a warning and starts the wait; when it ends, an enemy of the trigger's drawn kind comes
 * out of the pool at the spawn point and the trigger counts as released. Activation hides the
 * warning and makes the trigger ready again, but keeps the kind. The tests call onBeginTouch
 * directly and count the active objects in the pool.
 */
#include "game/hazards/EnemyOnTrigger.h"
#include "game/hazards/Pool.h"
#include "tests/hazards/PoolTestWorld.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace updraft::test {
namespace {

// Kinds 0 .. 5 exist; a trigger at (0, 0) with its spawn point, its first child, at (3, 1).
class EnemyOnTriggerTest : public ::testing::Test {
protected:
    EnemyOnTriggerTest() : w(6) { w.start(); }

    EnemyOnTrigger* makeTrigger(bool left) {
        warning = w.world.createObject("Warning");
        WorldObject* o = w.world.createObject("Trigger");
        w.world.createObject("Spawn", o)->setLocalPosition(Vec3{3.0f, 1.0f, 0.0f});
        // A second child, so that the test can tell that the first one is taken as the spawn
        // point.
        w.world.createObject("Other", o);
        auto* t = o->addComponent<EnemyOnTrigger>();
        t->left = left;
        t->warning = warning;
        // The warning is hidden when the trigger is activated, so switch it again to see that.
        o->setActive(false);
        warning->setActive(true);
        o->setActive(true);
        w.frame();
        return t;
    }
    WorldObject& balloon() {
        WorldObject* o = w.world.createObject("Balloon");
        o->setTag("Balloon");
        return *o;
    }
    // Counts over all six kinds, so an enemy of an unexpected kind is not missed.
    int activeEnemies() const {
        int n = 0;
        for (int k = 0; k < 6; ++k) {
            n += static_cast<int>(w.active(k).size());
        }
        return n;
    }

    PoolWorld w;
    WorldObject* warning = nullptr;
};

TEST_F(EnemyOnTriggerTest, TheBalloonShowsTheWarningAndTheEnemyComesOneSecondLaterAtTheSpawnPoint) {
    EnemyOnTrigger* t = makeTrigger(false);
    EXPECT_FALSE(warning->activeSelf());
    EXPECT_EQ(t->position, t->object().child("Spawn"));

    t->onBeginTouch(balloon());
    EXPECT_TRUE(warning->activeSelf());
    // 59 frames stop just short of one second and two more go just past it, which leaves room for
    // rounding in the summed time.
    w.frames(59);
    EXPECT_FALSE(t->released);
    EXPECT_TRUE(w.active(t->enemyNum).empty());
    w.frames(2);
    EXPECT_TRUE(t->released);
    const auto sent = w.active(t->enemyNum);
    ASSERT_EQ(sent.size(), 1u);
    // The trigger stands at the origin, so the child's local position is also its world position.
    EXPECT_EQ(sent[0]->position(), (Vec3{3.0f, 1.0f, 0.0f}));

    t->onBeginTouch(balloon());
    w.frames(70);
    EXPECT_EQ(activeEnemies(), 1) << "a released trigger sends nothing more";
}

TEST_F(EnemyOnTriggerTest, OnlyTheBalloonSetsItOff) {
    EnemyOnTrigger* t = makeTrigger(true);
    WorldObject* other = w.world.createObject("Thing");
    other->setTag("Blow");
    t->onBeginTouch(*other);
    w.frames(70);
    EXPECT_FALSE(warning->activeSelf());
    EXPECT_EQ(activeEnemies(), 0);
}

TEST_F(EnemyOnTriggerTest, TouchingTwiceWithinTheSecondSendsTwoEnemies) {
    EnemyOnTrigger* t = makeTrigger(true);
    t->onBeginTouch(balloon());
    // The trigger is marked as released only when an enemy leaves, so a touch half a second into
    // the wait starts a second one. The enemies are due after about 60 and 90 frames, both within
    // the 100 run here.
    w.frames(30);
    t->onBeginTouch(balloon());
    w.frames(70);
    EXPECT_EQ(w.active(t->enemyNum).size(), 2u);
}

TEST_F(EnemyOnTriggerTest, EachSideSendsOneOfItsOwnKindsAndAlwaysTheSameOne) {
    for (bool left : {true, false}) {
        const std::set<int> allowed = left ? std::set<int>{2, 3} : std::set<int>{4, 5};
        std::set<int> drawn;
        // The kind is drawn at random for each trigger, so twenty triggers are made to see both
        // kinds of the side.
        for (int n = 0; n < 20; ++n) {
            EnemyOnTrigger* t = makeTrigger(left);
            const int kind = t->enemyNum;
            EXPECT_EQ(allowed.count(kind), 1u) << "left " << left << " sent " << kind;
            drawn.insert(kind);
            for (int use = 0; use < 2; ++use) {
                // Reactivation clears the released flag; otherwise the second use would send
                // nothing.
                t->object().setActive(false);
                t->object().setActive(true);
                EXPECT_FALSE(t->released);
                t->onBeginTouch(balloon());
                w.frames(61);
                EXPECT_TRUE(t->released);
                EXPECT_EQ(t->enemyNum, kind);
            }
            for (int k = 0; k < 6; ++k) {
                for (WorldObject* e : w.active(k)) {
                    EXPECT_EQ(k, kind);
                    // Both enemies go back before the next trigger, so the check above sees only
                    // the enemies of one trigger.
                    w.pool->ReturnPooledObjectToQueue(k, e, false);
                }
            }
        }
        EXPECT_EQ(drawn, allowed) << "left " << left;
    }
}

} // namespace
} // namespace updraft::test
