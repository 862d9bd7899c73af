/*
 * Checks a pooled enemy from spawn to return: the speed it draws from the ramp, its path, and what
 * ends its flight. A blast or thorn hit brings an explosion, diamonds and an achievement count;
 * the balloon brings only the explosion; leaving the boundary brings neither. In all these cases
 * the enemy goes back under the kind its flags give. Tests call start() first, since it starts the
 * pool, then spawn an enemy and pass tagged objects to its touch handlers. The bomb carried by
 * kind 2 forwards its hits to the enemy.
 */
#include "game/hazards/EnemyPhysics.h"
#include "game/hazards/DifficultyController.h"
#include "game/hazards/EnemyBomb.h"
#include "game/hazards/Pool.h"
#include "game/menus/AchievementManager.h"
#include "game/player/BalloonController.h"
#include "game/run/PrefKeys.h"
#include "game/run/ScoreManager.h"
#include "tests/hazards/PoolTestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

namespace updraft::test {
namespace {

constexpr int kGemReward = 8;
constexpr int kExplosion = 9;
constexpr int kKillReward = 3;

// These four flags together identify a kind: top and topOne tell kinds 0 and 1 apart, left and
// sideOne tell kinds 2 to 5 apart.
struct Flags {
    bool top, topOne, left, sideOne;
};

// The flags of the six enemy kinds, indexed by kind.
const std::vector<Flags> kEnemyFlags{
    {true, true, false, false},  {true, false, false, false}, {false, false, true, true},
    {false, false, true, false}, {false, false, false, true}, {false, false, false, false},
};

// Returns the component so that a test can go on to set the special fields.
EnemyPhysics* addEnemy(WorldObject& o, Flags f) {
    auto* e = o.addComponent<EnemyPhysics>();
    e->top = f.top;
    e->topOne = f.topOne;
    e->left = f.left;
    e->sideOne = f.sideOne;
    return e;
}

// A bomb below the enemy, with its explosion point one unit lower still.
void addBomb(WorldObject& enemy) {
    WorldObject* bomb = enemy.world().createObject("Bomb", &enemy);
    bomb->setLocalPosition(Vec3{0.0f, -1.0f, 0.0f});
    WorldObject* expl = enemy.world().createObject("ExplPos", bomb);
    expl->setLocalPosition(Vec3{0.0f, -1.0f, 0.0f});
    auto* b = bomb->addComponent<EnemyBomb>();
    b->explPos = expl;
    // Looks up the enemy's component, so addEnemy must have run on the object before.
    b->enemyPhysics = enemy.getComponent<EnemyPhysics>();
}

// Kinds 0 .. 5 are enemies (kind 2 carries a bomb), 8 the reward diamond and 9 the explosion; the score
// pays kKillReward diamonds a kill.
class EnemyTest : public ::testing::Test {
protected:
    EnemyTest() : w(10) {
        for (int k = 0; k < 6; ++k) {
            // Copied into the set-up function, which the pool calls later, after this loop is
            // over.
            const Flags f = kEnemyFlags[static_cast<size_t>(k)];
            w.setKind(k, [f, k](WorldObject& o) {
                addEnemy(o, f);
                if (k == 2) {
                    addBomb(o);
                }
            });
        }
        score = w.world.createObject("Score")->addComponent<ScoreManager>();
        // The run is never on, so the score keeper counts nothing by itself.
        w.world.createObject("Balloon")->addComponent<BalloonController>()->setEnabled(false);
    }

    // The ramp is optional: tests that set the speed themselves or do not look at it run without
    // one. When wanted, it is created before the pool starts.
    void start(bool withRamp) {
        if (withRamp) {
            ramp = w.world.createObject("Ramp")->addComponent<DifficultyController>();
            // Long enough that the timer does not change the step, and with it the speeds, during
            // a test.
            ramp->diffTime = 1000.0f;
        }
        w.start();
        score->killReward = kKillReward;
    }
    // Runs one frame after the spawn, so the enemy has already moved a little when it is returned.
    // This is why some height checks below allow 0.1 or read the position afresh.
    WorldObject* spawn(int kind, Vec3 at) {
        WorldObject* o = w.pool->SpawnPooledObjectReturn(kind, at);
        w.frame();
        return o;
    }

    PoolWorld w;
    ScoreManager* score = nullptr;
    DifficultyController* ramp = nullptr;
};

TEST_F(EnemyTest, EveryReturnGoesUnderTheKindItsFlagsGive) {
    start(false);
    struct Case {
        Flags flags;
        bool special;
        int queueNum;
        int kind;
    };
    // Ordinary enemies keep queueNum 0 and must still go back under 0 to 5, so the number counts
    // only for special ones. The last two rows reuse the flags of kinds 0 and 4 but end in queues
    // 7 and 6.
    const std::vector<Case> cases{
        {kEnemyFlags[0], false, 0, 0}, {kEnemyFlags[1], false, 0, 1}, {kEnemyFlags[2], false, 0, 2},
        {kEnemyFlags[3], false, 0, 3}, {kEnemyFlags[4], false, 0, 4}, {kEnemyFlags[5], false, 0, 5},
        {kEnemyFlags[0], true, 7, 7},  {kEnemyFlags[4], true, 6, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind));
        // The object never came out of the pool, so nothing but its own fields can tell where it
        // belongs.
        WorldObject* o = w.world.createObject("Loose");
        EnemyPhysics* e = addEnemy(*o, c.flags);
        e->specialEnemy = c.special;
        e->queueNum = c.queueNum;
        e->myPool();
        EXPECT_TRUE(w.parked(*o));
        EXPECT_EQ(w.queue(c.kind).back(), o);
    }
}

TEST_F(EnemyTest, AFirstTopEnemyAtTheStartOfTheEasiestRampFallsAtOneFourToTwo) {
    start(true);
    for (int n = 0; n < 50; ++n) {
        WorldObject* o = w.pool->SpawnPooledObjectReturn(0, Vec3{});
        // The speed is read without running a frame, so it must have been drawn on activation. The
        // range is the ramp's 1.4 plus a random part of up to 0.6.
        const float speed = o->getComponent<EnemyPhysics>()->speed;
        EXPECT_GE(speed, 1.4f);
        EXPECT_LE(speed, 2.0f + 1e-5f);
        // Sent back each time, so that fifty spawns do not drain the queue.
        w.pool->ReturnPooledObjectToQueue(0, o, false);
    }
}

TEST_F(EnemyTest, EachKindTakesItsBaseSpeedFromItsOwnRampEntry) {
    start(true);
    // The entries lie 10 apart and the random part is at most 0.6, so a speed taken from the wrong
    // entry falls outside the expected range.
    ramp->currentTopEnemy01Speed = 10.0f;
    ramp->currentTopEnemy02Speed = 20.0f;
    ramp->currentSideEnemy01Speed = 30.0f;
    ramp->currentSideEnemy02Speed = 40.0f;
    // Sides do not matter for the speed: kinds 2 and 4 share the first side entry, kinds 3 and 5
    // the second.
    const std::vector<float> base{10.0f, 20.0f, 30.0f, 40.0f, 30.0f, 40.0f};
    for (int k = 0; k < 6; ++k) {
        WorldObject* o = w.pool->SpawnPooledObjectReturn(k, Vec3{});
        EnemyPhysics* e = o->getComponent<EnemyPhysics>();
        const float drawn = e->speed;
        EXPECT_GE(drawn, base[static_cast<size_t>(k)]) << "kind " << k;
        EXPECT_LE(drawn, base[static_cast<size_t>(k)] + 0.6f + 1e-4f) << "kind " << k;
        // Raised while the enemy is out and lowered again below, so the next kind starts from the
        // same entries.
        ramp->currentTopEnemy01Speed += 5.0f;
        w.frames(3);
        EXPECT_EQ(e->speed, drawn) << "kind " << k << ": the speed is fixed until the next activation";
        ramp->currentTopEnemy01Speed -= 5.0f;
    }
}

TEST_F(EnemyTest, TopEnemiesFallAndSideEnemiesCrossWhileDrifting) {
    start(false);
    struct Case {
        int kind;
        Vec3 perSecond;
    };
    const std::vector<Case> cases{
        {0, {0.0f, -2.0f, 0.0f}}, {3, {2.0f, -0.6f, 0.0f}}, {5, {-2.0f, -0.6f, 0.0f}}};
    for (const Case& c : cases) {
        WorldObject* o = w.pool->SpawnPooledObjectReturn(c.kind, Vec3{1.0f, 1.0f, 0.0f});
        // Replaces the drawn speed, so that the distance after 60 frames, one second, is known.
        o->getComponent<EnemyPhysics>()->speed = 2.0f;
        w.frames(60);
        EXPECT_NEAR(o->position().x, 1.0f + c.perSecond.x, 1e-3f) << "kind " << c.kind;
        EXPECT_NEAR(o->position().y, 1.0f + c.perSecond.y, 1e-3f) << "kind " << c.kind;
        w.pool->ReturnPooledObjectToQueue(c.kind, o, false);
    }
}

TEST_F(EnemyTest, ABlastOrThornHitPaysTheKillRewardAndExplodes) {
    start(false);
    for (const char* tag : {"Blow", "Thorn"}) {
        SCOPED_TRACE(tag);
        WorldObject* o = spawn(1, Vec3{0.5f, 2.0f, 0.0f});
        EXPECT_EQ(o->getComponent<EnemyPhysics>()->killReward, kKillReward);
        o->getComponent<EnemyPhysics>()->onBeginTouch(w.tagged(tag));
        // at(0) throws if no explosion came out, where plain indexing would read past the end. The
        // place is kept because the diamonds must appear there too.
        const Vec3 at = w.active(kExplosion).at(0)->position();
        EXPECT_NEAR(at.y, 2.0f, 0.1f);
        EXPECT_TRUE(w.parked(*o));
        EXPECT_EQ(w.queue(1).back(), o);
        // Half a second gives the diamonds time to come out; the count is then the kill reward of
        // 3.
        w.frames(30);
        const auto gems = w.active(kGemReward);
        ASSERT_EQ(gems.size(), 3u);
        EXPECT_EQ(gems[0]->position(), at);
        for (WorldObject* g : gems) {
            // Diamonds and explosions go back, so the second tag starts with none active and its
            // counts are its own.
            w.pool->ReturnPooledObjectToQueue(kGemReward, g, false);
        }
        for (WorldObject* e : w.active(kExplosion)) {
            w.pool->ReturnPooledObjectToQueue(kExplosion, e, false);
        }
    }
}

// Only the blast and the thorns count the enemy's achievement, and an enemy numbered 0 counts none.
TEST_F(EnemyTest, AKillByBlastOrThornsCountsTheEnemysAchievement) {
    // Created before the pool starts, so it is there when the first enemy is hit.
    w.world.createObject("Achievements")->addComponent<AchievementManager>();
    start(false);
    struct Case {
        const char* tag;
        int achievementNumber;
        int counted;
    };
    const Case cases[] = {
        {"Blow", 9, 1}, {"Thorn", 9, 1}, {"Balloon", 9, 0}, {"Boundary", 9, 0}, {"Thorn", 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + " " + std::to_string(c.achievementNumber));
        // Clears the stored counters, so each case counts from zero.
        w.prefs.deleteAll();
        WorldObject* o = spawn(1, Vec3{0.5f, 2.0f, 0.0f});
        auto* enemy = o->getComponent<EnemyPhysics>();
        enemy->achievementNumber = c.achievementNumber;
        enemy->onBeginTouch(w.tagged(c.tag));
        // The end of the touch is sent as well, because the boundary acts only when it is left.
        // For the other tags the enemy has already been hit, and the second call must not add to
        // the count.
        enemy->onEndTouch(w.tagged(c.tag));
        EXPECT_EQ(w.prefs.getInt(PrefKeys::achievementCounter(9)), c.counted);
        // An enemy numbered 0 must not create a counter under 0 either.
        EXPECT_EQ(w.prefs.getInt(PrefKeys::achievementCounter(0)), 0);
        // A hit or leaving the boundary has usually parked the enemy already, and returning it
        // again would queue it twice.
        if (o->activeSelf()) {
            w.pool->ReturnPooledObjectToQueue(1, o, false);
        }
    }
}

TEST_F(EnemyTest, TheBalloonDestroysAnEnemyWithoutAReward) {
    start(false);
    WorldObject* o = spawn(0, Vec3{0.0f, 3.0f, 0.0f});
    o->getComponent<EnemyPhysics>()->onBeginTouch(w.tagged("Balloon"));
    EXPECT_EQ(w.active(kExplosion).size(), 1u);
    // Exactly one sound plays, so the hit is heard once.
    EXPECT_EQ(w.playing().size(), 1u);
    EXPECT_TRUE(w.parked(*o));
    // The same half second as in the reward test, so a diamond that came late would be seen.
    w.frames(30);
    EXPECT_TRUE(w.active(kGemReward).empty());
}

TEST_F(EnemyTest, LeavingTheBoundaryParksTheEnemySilently) {
    start(false);
    WorldObject* o = spawn(4, Vec3{});
    EnemyPhysics* e = o->getComponent<EnemyPhysics>();
    // Entering the boundary, leaving the balloon and touching an untagged object must all leave
    // the enemy flying.
    e->onBeginTouch(w.tagged("Boundary"));
    e->onEndTouch(w.tagged("Balloon"));
    e->onBeginTouch(w.tagged("Untagged"));
    EXPECT_TRUE(o->activeSelf()) << "only leaving the boundary or a hit ends the flight";
    e->onEndTouch(w.tagged("Boundary"));
    EXPECT_TRUE(w.parked(*o));
    EXPECT_EQ(w.queue(4).back(), o);
    EXPECT_TRUE(w.active(kExplosion).empty());
    EXPECT_TRUE(w.playing().empty());
}

TEST_F(EnemyTest, ABombTouchedByTheBalloonExplodesTheEnemyWithoutAReward) {
    start(false);
    WorldObject* o = spawn(2, Vec3{0.0f, 2.0f, 0.0f});
    o->child("Bomb")->getComponent<EnemyBomb>()->onBeginTouch(w.tagged("Balloon"));
    const auto explosions = w.active(kExplosion);
    ASSERT_EQ(explosions.size(), 1u);
    // The one explosion is at the enemy's height of about 2; the bomb's own point, two units
    // lower, is not used when the balloon touches it.
    EXPECT_NEAR(explosions[0]->position().y, 2.0f, 0.1f);
    EXPECT_TRUE(w.parked(*o));
    w.frames(30);
    EXPECT_TRUE(w.active(kGemReward).empty());
}

TEST_F(EnemyTest, ABombHitByTheBlastOrThornsExplodesAtItsPointAndPaysTheReward) {
    start(false);
    for (const char* tag : {"Blow", "Thorn"}) {
        SCOPED_TRACE(tag);
        WorldObject* o = spawn(2, Vec3{0.0f, 2.0f, 0.0f});
        // Read before the hit, because parking moves the enemy away.
        const float enemyY = o->position().y;
        o->child("Bomb")->getComponent<EnemyBomb>()->onBeginTouch(w.tagged(tag));
        const auto explosions = w.active(kExplosion);
        ASSERT_EQ(explosions.size(), 2u);
        std::vector<float> heights{explosions[0]->position().y, explosions[1]->position().y};
        // Sorted because the order in which the pool lists active explosions should not matter.
        std::sort(heights.begin(), heights.end());
        // The bomb hangs one unit below the enemy and its explosion point one below the bomb, so
        // the lower explosion is two units down.
        EXPECT_NEAR(heights[0], enemyY - 2.0f, 1e-4f) << "one at the bomb's explosion point";
        EXPECT_NEAR(heights[1], enemyY, 1e-4f) << "one where the enemy was";
        EXPECT_TRUE(w.parked(*o));
        w.frames(30);
        // Three diamonds, not six: the bomb and the enemy explode separately, but the kill is paid
        // once.
        EXPECT_EQ(w.active(kGemReward).size(), 3u);
        for (WorldObject* g : w.active(kGemReward)) {
            w.pool->ReturnPooledObjectToQueue(kGemReward, g, false);
        }
        for (WorldObject* e : w.active(kExplosion)) {
            w.pool->ReturnPooledObjectToQueue(kExplosion, e, false);
        }
        // Stops the sounds of this round before the next tag is tried.
        w.silence();
    }
}

} // namespace
} // namespace updraft::test
