/*
 * Tests traffic balloons that come from a pool, drift down and go back to it. The fixture prepares
 * the pool's world, and a test sends a balloon, steps frames or reports touches directly, then
 * counts active and parked objects. Speed and reward come from two disabled components whose
 * values the tests set. The order matters: those components and the balloon's builder must be in
 * place before the pool world starts.
 */
#include "game/hazards/AnotherTraffic.h"
#include "game/hazards/DifficultyController.h"
#include "game/menus/AchievementManager.h"
#include "game/run/PrefKeys.h"
#include "game/run/ScoreManager.h"
#include "platform/media/Sprite.h"
#include "tests/hazards/PoolTestWorld.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace updraft::test {
namespace {

constexpr int kKinds = 10;
constexpr int kTraffic = 6;
constexpr int kGemReward = 8;
constexpr int kExplosion = 9;

// The pool's traffic balloons carry a sprite and two looks; the difficulty ramp and the score are
// switched off so the test sets their values.
class AnotherTrafficTest : public ::testing::Test {
protected:
    AnotherTrafficTest() : w(kKinds) {
        ramp = w.world.createObject("Ramp")->addComponent<DifficultyController>();
        // Disabled so that its own updates cannot overwrite the speed set on the next line.
        ramp->setEnabled(false);
        ramp->currentAnotherTrafficSpeed = 2.5f;
        score = w.world.createObject("Score")->addComponent<ScoreManager>();
        score->setEnabled(false);
        score->killReward = 3;
        w.world.createObject("Achievements")->addComponent<AchievementManager>();
        // The builder gives the balloon its sprite component and looks; they are set here because
        // no screen file fills in the fields.
        w.setKind(kTraffic, [](WorldObject& o) {
            auto* traffic = o.addComponent<AnotherTraffic>();
            traffic->rend = o.addComponent<Sprite>();
            traffic->sprites = {SpriteRef{"traffic/red"}, SpriteRef{"traffic/blue"}};
        });
        w.start();
    }

    AnotherTraffic* send(Vec3 at) {
        // Takes a balloon from the pool, which lowers the parked count by one until it is
        // returned.
        WorldObject* o = w.pool->SpawnPooledObjectReturn(kTraffic, at);
        return o->getComponent<AnotherTraffic>();
    }
    size_t parked() { return w.queue(kTraffic).size(); }

    PoolWorld w;
    DifficultyController* ramp = nullptr;
    ScoreManager* score = nullptr;
};

TEST_F(AnotherTrafficTest, ItDriftsDownAtTheSpeedItHadWhenItCameIn) {
    AnotherTraffic* t = send(Vec3{1.0f, 6.0f, 0.0f});
    // The first frame lets the balloon pick up the speed 2.5 and the reward. Raising the ramp to 9
    // afterwards must not change its fall.
    w.frame();
    EXPECT_EQ(t->killReward, 3);
    ramp->currentAnotherTrafficSpeed = 9.0f;
    w.frames(60);
    EXPECT_EQ(t->movement, (Vec3{0.0f, -2.5f, 0.0f}));
    // One frame before the ramp changes and 60 after it make 61 steps, each moving the balloon
    // down by 2.5 times the step length.
    EXPECT_NEAR(t->object().position().y, 6.0f - 2.5f * 61.0f * kPoolDt, 1e-3f);
    EXPECT_EQ(t->object().position().x, 1.0f);
}

TEST_F(AnotherTrafficTest, EachTripTakesOneOfTheLooks) {
    std::set<std::string> looks;
    // The look is chosen per trip, so several trips are needed before both can be expected to have
    // appeared.
    for (int i = 0; i < 16; ++i) {
        AnotherTraffic* t = send(Vec3{});
        looks.insert(t->rend->sprite.name());
        // Leaving the boundary parks the balloon, so the next send is a new trip and the pool does
        // not run dry.
        t->onEndTouch(w.tagged("Boundary"));
    }
    EXPECT_EQ(looks, (std::set<std::string>{"traffic/red", "traffic/blue"}));
}

// What touching something with this tag must lead to: gems and the achievement count, an
// explosion, and the return to the pool.
struct Contact {
    const char* tag;
    bool reward;
    bool explosion;
    bool parks;
};

TEST_F(AnotherTrafficTest, OnlyTheBlastAndTheThornsPayForIt) {
    const Contact cases[] = {
        {"Blow", true, true, true},        {"Thorn", true, true, true},    {"Balloon", false, true, true},
        {"Boundary", false, false, false}, {"Enemy", false, false, false},
    };
    for (const Contact& c : cases) {
        SCOPED_TRACE(c.tag);
        AnotherTraffic* t = send(Vec3{2.0f, 1.0f, 0.0f});
        w.frame();
        // Counted while the balloon is out, so its return shows as exactly one more.
        const size_t before = parked();
        // The stored counter carries over from case to case, so only its change is compared: one
        // more for a rewarded touch, none otherwise.
        const int counted = w.prefs.getInt(PrefKeys::achievementCounter(17));
        t->onBeginTouch(w.tagged(c.tag));
        EXPECT_EQ(w.prefs.getInt(PrefKeys::achievementCounter(17)), counted + (c.reward ? 1 : 0));
        // The achievement is counted at once, while gems, explosion and parking are looked at
        // after 40 frames.
        w.frames(40);
        // Three gems match the killReward of 3 that the fixture gave the score.
        EXPECT_EQ(w.active(kGemReward).size(), c.reward ? 3u : 0u);
        EXPECT_EQ(w.active(kExplosion).size(), c.explosion ? 1u : 0u);
        EXPECT_EQ(parked(), before + (c.parks ? 1u : 0u));
        EXPECT_EQ(t->object().activeSelf(), !c.parks);
        // Clears the field for the next case. Balloons are included because after "Boundary" or
        // "Enemy" the balloon is still in flight and would add to later counts.
        for (int k : {kGemReward, kExplosion, kTraffic}) {
            for (WorldObject* o : w.active(k)) {
                w.pool->ReturnPooledObjectToQueue(k, o, false);
            }
        }
    }
}

TEST_F(AnotherTrafficTest, LeavingThePlayAreaParksItWithoutAnExplosion) {
    AnotherTraffic* t = send(Vec3{});
    const size_t before = parked();
    // Only the end of contact with the boundary matters here; moving away from an enemy leaves the
    // balloon active.
    t->onEndTouch(w.tagged("Enemy"));
    EXPECT_TRUE(t->object().activeSelf());
    t->onEndTouch(w.tagged("Boundary"));
    // No frame runs in between, so parking happens within the call itself.
    EXPECT_FALSE(t->object().activeSelf());
    EXPECT_EQ(parked(), before + 1);
    EXPECT_TRUE(w.active(kExplosion).empty());
}

} // namespace
} // namespace updraft::test
