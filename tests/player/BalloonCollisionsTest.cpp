/*
 * Puts tagged objects in contact with the balloon in a complete run world and checks what is
 * destroyed, spent or switched off. The world's touch places an object on the balloon and runs one
 * frame, so direct results can be read at once, while the menu, the invincibility and the
 * countdown need more frames. A parameterized table covers each tag with and without the shield,
 * single tests follow the timed sequences, and a fixture with its own pool counts explosion
 * effects. Every test builds a fresh world.
 */
#include "CollisionsTestWorld.h"

#include "game/hazards/Pool.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace updraft::test {
namespace {

struct ContactCase {
    const char* tag;
    bool shield;
    bool destroys;
};

class BalloonCollisionsContact : public ::testing::TestWithParam<ContactCase> {};

// True only when all five signs of destruction are present. A shielded boss contact also switches
// off the hit area but leaves the collector on, so it does not pass for an explosion.
bool exploded(const CollisionsWorld& w) {
    return !w.game.balloon->balloonAlive && !w.picture->enabled() && !w.parts->activeSelf() &&
           !w.hitArea->enabled() && !w.collector->enabled();
}

TEST_P(BalloonCollisionsContact, DestroysOrSpendsTheShield) {
    const ContactCase c = GetParam();
    CollisionsWorld w;
    if (c.shield) {
        w.collisions->ShieldActivating(true);
        ASSERT_TRUE(w.shieldGo->activeSelf());
    }
    WorldObject* other = w.touch(c.tag);

    EXPECT_EQ(exploded(w), c.destroys);
    // The tag is a C string, so it is wrapped to compare text and not addresses. Thorns and
    // Untagged cost nothing: a shielded Enemy row gives shieldSpent true and the shield must be
    // gone, a shielded Thorns row gives false and it must still be up.
    const bool hazard = std::string(c.tag) != "Thorns" && std::string(c.tag) != "Untagged";
    const bool shieldSpent = c.shield && hazard;
    EXPECT_EQ(w.collisions->shield, c.shield && !shieldSpent);
    EXPECT_EQ(w.shieldGo->activeSelf(), c.shield && !shieldSpent);
    EXPECT_EQ(w.shieldPieces->isPlaying(), shieldSpent);
    EXPECT_EQ(w.collisions->invincible, shieldSpent && std::string(c.tag) == "Boss");
    // Only a cliff that meets the shield is removed; one that destroys the balloon stays active.
    EXPECT_EQ(other->activeSelf(), !(shieldSpent && std::string(c.tag) == "Cliff"));
}

INSTANTIATE_TEST_SUITE_P(
    Table, BalloonCollisionsContact,
    ::testing::Values(ContactCase{"Enemy", false, true}, ContactCase{"BalloonBomb", false, true},
                      ContactCase{"Boss", false, true}, ContactCase{"Cliff", false, true},
                      ContactCase{"Thorns", false, false}, ContactCase{"Untagged", false, false},
                      ContactCase{"Enemy", true, false}, ContactCase{"BalloonBomb", true, false},
                      ContactCase{"Boss", true, false}, ContactCase{"Cliff", true, false},
                      ContactCase{"Thorns", true, false}, ContactCase{"Untagged", true, false}),
    [](const testing::TestParamInfo<ContactCase>& info) {
        // Each tag occurs twice and test names within a suite must differ, hence the suffix.
        return std::string(info.param.tag) + (info.param.shield ? "_shielded" : "");
    });

TEST(BalloonCollisions, ExplosionSlowsTimeAndOpensTheMenuAfterTwoSecondsOfGameTime) {
    CollisionsWorld w;
    w.touch("Enemy");
    EXPECT_TRUE(exploded(w));
    EXPECT_TRUE(w.manager0->canSlowDownTime);
    const float hitTime = Time::time();
    int frames = 0;
    // The cap of 600 frames turns a menu that never opens into a failed assertion instead of an
    // endless loop.
    while (!w.menuOpen() && frames < 600) {
        EXPECT_FALSE(w.pauseMenu->activeSelf());
        w.frames(1);
        ++frames;
    }
    ASSERT_TRUE(w.menuOpen());
    // Time::time() is slowed game time. At full speed two seconds would be about 120 frames, so
    // the count below can pass 130 only through the slowdown.
    EXPECT_GE(Time::time() - hitTime, 2.0f);
    EXPECT_LT(Time::time() - hitTime, 2.0f + 2 * kFrame);
    // The slow motion stretches the pause in real time.
    EXPECT_GT(frames, 130);
}

TEST(BalloonCollisions, BossContactWithShieldGivesFourSecondsWithoutAHitArea) {
    CollisionsWorld w;
    w.collisions->ShieldActivating(true);
    WorldObject* boss = w.touch("Boss");
    EXPECT_FALSE(w.hitArea->enabled());
    EXPECT_TRUE(w.collector->enabled());
    EXPECT_EQ(w.anim->currentState(), "Invincible");

    WorldObject* second = w.touch("Boss");
    w.seconds(2.0f);
    EXPECT_TRUE(w.game.balloon->balloonAlive);
    // Both bosses still overlap the balloon and would hit it, now without a shield, as soon as the
    // hit area returns.
    w.game.world.destroy(boss);
    w.game.world.destroy(second);
    // Counted from the first contact, 1 + 120 + 114 = 235 frames stay just under 4 s; the next 12
    // make 247, just over.
    w.seconds(1.9f);
    EXPECT_TRUE(w.collisions->invincible);
    w.seconds(0.2f);
    EXPECT_FALSE(w.collisions->invincible);
    EXPECT_TRUE(w.hitArea->enabled());
    EXPECT_EQ(w.anim->currentState(), "Idle");
}

TEST(BalloonCollisions, ShieldedEnemyContactEndsTheTutorialsGuidedPhase) {
    CollisionsWorld w;
    w.manager0->howToPlay = true;
    w.collisions->ShieldActivating(true);
    w.touch("Enemy");
    EXPECT_FALSE(w.manager0->howToPlay);
    EXPECT_TRUE(w.game.balloon->balloonAlive);
}

TEST(BalloonCollisions, TutorialDestructionOpensTheGameOverMenuWithoutAnOffer) {
    CollisionsWorld w;
    // This flag belongs to the collisions object and is separate from the manager's flag of the
    // same name in the test above.
    w.collisions->howToPlay = true;
    w.score->coins = 5;
    w.destroyBalloon();
    EXPECT_TRUE(w.gameOver());
    EXPECT_FALSE(w.menuOpen());
}

TEST(BalloonCollisions, RecoverBringsTheBalloonBackInTheMiddleLaneAfterANewCountdown) {
    CollisionsWorld w;
    w.game.balloon->Left();
    w.seconds(2.0f);
    ASSERT_NEAR(w.game.balloonPosition().x, kLeftLaneX, 1e-3f);
    w.game.balloon->object().setRotation(12.0f);
    w.destroyBalloon();
    EXPECT_NEAR(w.game.balloonPosition().x, 0.0f, 1e-3f);

    w.collisions->Recover();
    EXPECT_TRUE(w.game.balloon->balloonAlive);
    EXPECT_FALSE(w.collisions->firstTry);
    EXPECT_FALSE(w.menuOpen());
    EXPECT_FLOAT_EQ(w.game.balloonAngle(), 0.0f);
    EXPECT_TRUE(w.hitArea->enabled() && w.collector->enabled());
    EXPECT_TRUE(w.picture->enabled() && w.parts->activeSelf());
    EXPECT_TRUE(w.countDown->activeSelf());

    const Vec3 before = w.game.balloonPosition();
    // A command given during the countdown must not move the balloon sideways. The waits of 4.9 s
    // and 0.2 s enclose the 5 s mark.
    w.game.balloon->Right();
    w.seconds(4.9f);
    EXPECT_TRUE(w.countDown->activeSelf());
    EXPECT_NEAR(w.game.balloonPosition().x, before.x, 1e-3f);
    w.seconds(0.2f);
    EXPECT_FALSE(w.countDown->activeSelf());
}

TEST(BalloonCollisions, DeathClosesTheContinueMenuAndOpensTheGameOverMenu) {
    CollisionsWorld w;
    w.destroyBalloon();
    ASSERT_TRUE(w.menuOpen());
    w.collisions->Death();
    EXPECT_FALSE(w.menuOpen());
    EXPECT_TRUE(w.gameOver());
}

// Every pool kind is an empty object named after its kind, so the explosion effects (kind 9) can be
// counted where they play.
class KindTemplate : public Template {
public:
    explicit KindTemplate(int kind) : name_("Kind" + std::to_string(kind)) {}
    const std::string& name() const override { return name_; }
    WorldObject* build(World& world, WorldObject* parent) const override {
        return world.createObject(name_, parent);
    }

private:
    std::string name_;
};

class BalloonCollisionsEffects : public ::testing::Test {
protected:
    BalloonCollisionsEffects() {
        for (int kind = 0; kind < 10; ++kind) {
            kinds.emplace_back(kind);
        }
        // Pointers are taken only after kinds is full, because a growing vector may move its
        // elements. The position in templates is the kind number, so Kind9 must land at index 9.
        Pool* pool = w.game.world.createObject("Pool")->addComponent<Pool>();
        for (const KindTemplate& t : kinds) {
            pool->templates.push_back(&t);
        }
        // One frame of sinking at 0.35 per second is about 0.006, more than the 0.001 tolerance in
        // explosionsAtBalloon, so the balloon has to stay put.
        w.game.freezeBalloon();
        w.frames(1);
    }
    long explosionsAtBalloon() const {
        const auto& roots = w.game.world.roots();
        return std::count_if(roots.begin(), roots.end(), [this](const WorldObject* o) {
            return o->name() == "Kind9" && o->activeSelf() &&
                   distance(o->position(), w.game.balloonPosition()) < 1e-3f;
        });
    }

    // Declared before the world so that it is destroyed after it: the pool holds pointers into
    // this vector.
    std::vector<KindTemplate> kinds;
    CollisionsWorld w;
};

// The counts add up: the shielded cliff contact leaves two effects and uses the shield, so the
// enemy then destroys the balloon and adds the third.
TEST_F(BalloonCollisionsEffects, ExplosionEffectsPlayAtTheBalloon) {
    w.collisions->ShieldActivating(true);
    w.touch("Cliff");
    EXPECT_EQ(explosionsAtBalloon(), 2);
    w.touch("Enemy");
    EXPECT_EQ(explosionsAtBalloon(), 3);
}

} // namespace
} // namespace updraft::test
