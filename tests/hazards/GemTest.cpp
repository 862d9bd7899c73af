/*
 * Checks the life of a single diamond in three forms: ordinary, static and reward. An ordinary
 * diamond drifts until a touch sets its collect flag, then flies to the counter, pays its coins on
 * arrival and goes back to the queue of its kind, while a reward diamond flies without a touch.
 * The fixture wires a score keeper to a target at a known place, so flight times can be worked out
 * by hand and compared frame by frame.
 */
#include "game/hazards/Gem.h"
#include "game/hazards/Pool.h"
#include "game/player/BalloonController.h"
#include "game/run/ScoreManager.h"
#include "tests/hazards/PoolTestWorld.h"

#include <gtest/gtest.h>

#include <string>

namespace updraft::test {
namespace {

constexpr int kGem = 7;
constexpr int kGemReward = 8;
constexpr int kSparkle = 10;
constexpr int kStaticGem = 13;
constexpr int kGemSound = 3;
constexpr int kMultiplier = 2;
constexpr Vec3 kCounter{0.0f, 4.0f, 0.0f};

// Kinds 7, 8 and 13 are the three diamonds; the counter stands at kCounter and each diamond counts
// kMultiplier.
class GemTest : public ::testing::Test {
protected:
    GemTest() : w(20) {
        w.setKind(kGem, [](WorldObject& o) { o.addComponent<Gem>(); });
        w.setKind(kGemReward, [](WorldObject& o) { o.addComponent<Gem>()->reward = true; });
        w.setKind(kStaticGem, [](WorldObject& o) { o.addComponent<Gem>()->staticGem = true; });
        WorldObject* scoreObject = w.world.createObject("Score");
        score = scoreObject->addComponent<ScoreManager>();
        // The run is never on, so the score keeper counts nothing by itself.
        w.world.createObject("Balloon")->addComponent<BalloonController>()->setEnabled(false);
        score->uiGemPos = w.world.createObject("GemTarget");
        score->uiGemPos->setPosition(kCounter);
        w.start();
        score->gemMultiplier = kMultiplier;
    }

    // The extra frame means the diamond has already moved one step when the caller gets it.
    WorldObject* spawn(int kind, Vec3 at) {
        WorldObject* o = w.pool->SpawnPooledObjectReturn(kind, at);
        w.frame();
        return o;
    }

    PoolWorld w;
    ScoreManager* score = nullptr;
};

TEST_F(GemTest, ATouchedDiamondCountsOnlyWhenItReachesTheCounterAndSoundsOnTouchAndArrival) {
    for (const char* tag : {"Collector", "Blow"}) {
        SCOPED_TRACE(tag);
        const int before = score->coins;
        WorldObject* o = spawn(kGem, Vec3{0.0f, -2.0f, 0.0f});
        Gem* gem = o->getComponent<Gem>();
        gem->onBeginTouch(w.tagged(tag));
        EXPECT_TRUE(gem->collect);
        EXPECT_EQ(w.active(kSparkle).size(), 1u);
        EXPECT_EQ(w.playing(), (std::vector<int>{kGemSound}));
        // Clears the touch sound, so that the one found after the flight can only come from the
        // arrival.
        w.silence();

        // From about y -2.017 the way is 6.017 units. After 23 steps 0.267 is left, after 24 only
        // 0.017, which is inside the arrival distance. The limit of 60 in the loop keeps a diamond
        // that never arrives from hanging the test.
        int flightFrames = 0;
        while (o->activeSelf() && flightFrames < 60) {
            EXPECT_EQ(score->coins, before) << "counted in flight, frame " << flightFrames;
            w.frame();
            ++flightFrames;
        }
        // Just over 6 units at a quarter unit a frame, arriving within 0.1 of the counter.
        EXPECT_EQ(flightFrames, 24);
        EXPECT_TRUE(w.parked(*o));
        EXPECT_EQ(w.queue(kGem).back(), o);
        EXPECT_EQ(score->coins, before + kMultiplier);
        EXPECT_EQ(w.playing(), (std::vector<int>{kGemSound}));
        EXPECT_EQ(w.active(kSparkle).size(), 2u);
        EXPECT_FALSE(gem->collect) << "the next use drifts again";
        w.silence();
        // One sparkle came from the touch and one from the arrival; both go back so the next tag
        // starts with none.
        for (WorldObject* s : w.active(kSparkle)) {
            w.pool->ReturnPooledObjectToQueue(kSparkle, s, false);
        }
    }
}

TEST_F(GemTest, AnUntouchedDiamondDriftsAndLeavingThePlayAreaParksItUnderItsKindForNothing) {
    struct Case {
        int kind;
        float drift;
    };
    for (const Case c : {Case{kGem, -1.0f}, Case{kStaticGem, -1.2f}}) {
        SCOPED_TRACE(c.kind);
        WorldObject* o = spawn(c.kind, Vec3{0.5f, 0.0f, 0.0f});
        // Read after spawn() has run its own frame, so the drift below covers exactly 60 steps, or
        // one second.
        const Vec3 start = o->position();
        w.frames(60);
        EXPECT_NEAR(o->position().y - start.y, c.drift, 1e-3f);
        EXPECT_FLOAT_EQ(o->position().x, 0.5f);
        Gem* gem = o->getComponent<Gem>();
        // Neither call may start the flight: a balloon's touch does not collect, and leaving a
        // collector is not leaving the play area.
        gem->onBeginTouch(w.tagged("Balloon"));
        gem->onEndTouch(w.tagged("Collector"));
        EXPECT_FALSE(gem->collect);
        EXPECT_TRUE(o->activeSelf());
        gem->onEndTouch(w.tagged("Boundary"));
        EXPECT_TRUE(w.parked(*o));
        EXPECT_EQ(w.queue(c.kind).back(), o);
    }
    EXPECT_EQ(score->coins, 0);
    EXPECT_TRUE(w.playing().empty());
    EXPECT_TRUE(w.active(kSparkle).empty());
}

TEST_F(GemTest, ARewardDiamondFliesToTheCounterEveryTimeItIsTakenFromThePool) {
    WorldObject* o = spawn(kGemReward, Vec3{0.0f, 1.0f, 0.0f});
    for (int use = 1; use <= 2; ++use) {
        SCOPED_TRACE(use);
        // The way is 3 units, about 12 frames at a quarter unit each, so 30 frames cover it with
        // room to spare.
        w.frames(30);
        EXPECT_TRUE(w.parked(*o));
        EXPECT_EQ(w.queue(kGemReward).back(), o);
        EXPECT_EQ(score->coins, use * kMultiplier);
        // Unlike an ordinary diamond, a reward diamond keeps the flag while parked, so its next
        // use flies at once.
        EXPECT_TRUE(o->getComponent<Gem>()->collect);
        // Turn the queue so that this diamond is the next one taken.
        while (w.queue(kGemReward).front() != o) {
            w.queue(kGemReward).push_back(w.queue(kGemReward).front());
            w.queue(kGemReward).pop_front();
        }
        o = spawn(kGemReward, Vec3{0.0f, 1.0f, 0.0f});
    }
}

} // namespace
} // namespace updraft::test
