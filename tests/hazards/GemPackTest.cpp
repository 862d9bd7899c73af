/*
 * Exercises a gem pack in a pooled test world: its look and drift, the burst into reward diamonds
 * on touch, and quiet parking at the edge. The fixture registers one kind for packs and one for
 * reward diamonds, then adds a score keeper whose counter target sits at y 4. Tests take a pack
 * from the pool, call its touch handlers directly, step frames, and compare the active objects,
 * the pool queue and the coin total.
 */
#include "game/hazards/GemPack.h"
#include "game/hazards/Gem.h"
#include "game/hazards/Pool.h"
#include "game/player/BalloonController.h"
#include "game/run/ScoreManager.h"
#include "platform/media/Sprite.h"
#include "tests/hazards/PoolTestWorld.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace updraft::test {
namespace {

constexpr int kGemReward = 8;
constexpr int kExplosion = 9;
constexpr int kGemPack = 11;
constexpr int kPackEffect = 12;
constexpr int kMultiplier = 3;

const std::vector<std::string> kLooks{"items/packA", "items/packB", "items/packC"};

void addPack(WorldObject& o) {
    auto* pack = o.addComponent<GemPack>();
    pack->rend = o.addComponent<Sprite>();
    for (const std::string& look : kLooks) {
        pack->sprites.push_back(SpriteRef{look});
    }
}

// Kind 11 is the pack, kind 8 the reward diamond; the counter stands above the packs.
class GemPackTest : public ::testing::Test {
protected:
    GemPackTest() : w(20) {
        w.setKind(kGemPack, addPack);
        w.setKind(kGemReward, [](WorldObject& o) { o.addComponent<Gem>()->reward = true; });
        score = w.world.createObject("Score")->addComponent<ScoreManager>();
        // The run is never on, so the score keeper counts nothing by itself.
        w.world.createObject("Balloon")->addComponent<BalloonController>()->setEnabled(false);
        score->uiGemPos = w.world.createObject("GemTarget");
        score->uiGemPos->setPosition(Vec3{0.0f, 4.0f, 0.0f});
        w.start();
        // Written after start(), so nothing that runs during start-up can replace the value the
        // coin sums rely on.
        score->gemMultiplier = kMultiplier;
    }

    // Steps one frame after taking the object, so a returned pack has already drifted once.
    WorldObject* spawn(Vec3 at) {
        WorldObject* o = w.pool->SpawnPooledObjectReturn(kGemPack, at);
        w.frame();
        return o;
    }

    PoolWorld w;
    ScoreManager* score = nullptr;
};

TEST_F(GemPackTest, APackTakesOneOfItsLooksAndDrifts) {
    WorldObject* o = spawn(Vec3{1.0f, 2.0f, 0.0f});
    const std::string look = o->getComponent<Sprite>()->sprite.name();
    EXPECT_TRUE(std::set<std::string>(kLooks.begin(), kLooks.end()).count(look)) << look;
    w.frames(60);
    // spawn() ran one frame and the call above 60 more, so at one unit a second the pack falls
    // 61/60 from y 2, to about 0.983.
    EXPECT_NEAR(o->position().y, 2.0f - 61.0f / 60.0f, 1e-3f);
    EXPECT_FLOAT_EQ(o->position().x, 1.0f);
}

TEST_F(GemPackTest, ATouchedPackBurstsIntoEightRewardDiamondsThatAllReachTheCounter) {
    for (const char* tag : {"Blow", "Collector"}) {
        SCOPED_TRACE(tag);
        const int before = score->coins;
        WorldObject* o = spawn(Vec3{0.0f, -1.0f, 0.0f});
        const Vec3 at = o->position();
        o->getComponent<GemPack>()->onBeginTouch(w.tagged(tag));
        EXPECT_TRUE(w.parked(*o));
        EXPECT_EQ(w.queue(kGemPack).back(), o);
        ASSERT_EQ(w.active(kPackEffect).size(), 1u);
        EXPECT_EQ(w.active(kPackEffect)[0]->position(), at);
        EXPECT_EQ(w.active(kExplosion).size(), 1u);
        ASSERT_EQ(w.active(kGemReward).size(), 1u) << "the first diamond comes at once";
        EXPECT_EQ(w.active(kGemReward)[0]->position(), at);

        // Eight diamonds 0.1 s apart, each flying 5 units at 15 units a second.
        w.frames(90);
        // The last diamond starts 0.7 s in and flies for about a third of a second, so all are
        // home near 1.03 s, well inside the 1.5 s of 90 frames.
        EXPECT_TRUE(w.active(kGemReward).empty());
        EXPECT_EQ(score->coins, before + 8 * kMultiplier);
        // Hands the burst's effects back, so the pass for the second tag again finds exactly one
        // of each.
        for (int kind : {kPackEffect, kExplosion}) {
            for (WorldObject* e : w.active(kind)) {
                w.pool->ReturnPooledObjectToQueue(kind, e, false);
            }
        }
    }
}

TEST_F(GemPackTest, APackLeavingThePlayAreaIsParkedWithoutAnExplosionOrDiamonds) {
    WorldObject* o = spawn(Vec3{});
    GemPack* pack = o->getComponent<GemPack>();
    // Neither a balloon's touch nor a collector's leaving may park the pack.
    pack->onBeginTouch(w.tagged("Balloon"));
    pack->onEndTouch(w.tagged("Collector"));
    EXPECT_TRUE(o->activeSelf());
    pack->onEndTouch(w.tagged("Boundary"));
    EXPECT_TRUE(w.parked(*o));
    EXPECT_EQ(w.queue(kGemPack).back(), o);
    w.frames(60);
    EXPECT_TRUE(w.active(kExplosion).empty());
    EXPECT_TRUE(w.active(kGemReward).empty());
    EXPECT_EQ(score->coins, 0);
}

} // namespace
} // namespace updraft::test
