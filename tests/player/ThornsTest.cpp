/*
 * Checks how the thorns ring wears out and what switches it on or off. Tagged hits on the ring are
 * counted against its endurance, which drives the bar and the ending, while meeting the boss ends
 * it at once. Other tests run the item drop with and without the upgrade, and the balloon contacts
 * that start, remove or replace the ring.
 */
#include "PowerUpTestWorld.h"

#include <gtest/gtest.h>

namespace updraft::test {
namespace {

bool ringOn(const PowerUpWorld& p) {
    // The ring object stays active while it retracts, so it proves nothing alone; the flag and the
    // bar must be on as well.
    return p.thorns->thorns && p.ring->activeSelf() && p.thornsBarGO->activeSelf();
}

TEST(Thorns, EnduranceThreeEndsOnTheThirdHitAfterTheBarShowedOneTwoThirdsOneThird) {
    PowerUpWorld p({.thornsEndurance = 3});
    p.items->thornsIsActive = true;
    // A start well above zero makes the reset visible: wearing the ring out must bring this timer
    // back to about 0.
    p.items->powerUpsTimer = 12.0f;
    p.thorns->ThornsOn();
    EXPECT_FLOAT_EQ(p.thornsBar->fillAmount, 1.0f);
    p.hitRing("Enemy");
    // The bar shows the share of hits left: (3 - 1) / 3 after the first and (3 - 2) / 3 after the
    // second.
    EXPECT_NEAR(p.thornsBar->fillAmount, 2.0f / 3.0f, 1e-5f);
    p.hitRing("BalloonBomb");
    EXPECT_NEAR(p.thornsBar->fillAmount, 1.0f / 3.0f, 1e-5f);
    EXPECT_TRUE(ringOn(p));
    EXPECT_EQ(p.thorns->collisionCounter, 2);

    p.hitRing("Enemy");
    EXPECT_FALSE(p.thorns->thorns);
    EXPECT_FALSE(p.thornsBarGO->activeSelf());
    EXPECT_EQ(p.thorns->collisionCounter, 0);
    EXPECT_FALSE(p.items->thornsIsActive);
    EXPECT_LT(p.items->powerUpsTimer, 0.1f);
    // The ring retracts for 0.4 s before it goes.
    EXPECT_EQ(p.ringAnim->currentState(), "ThornsOff");
    EXPECT_TRUE(p.ring->activeSelf());
    p.seconds(0.4f);
    EXPECT_FALSE(p.ring->activeSelf());
}

TEST(Thorns, OtherContactsLeaveTheRingAlone) {
    // With an endurance of 1, a single contact counted by mistake would already end the ring.
    PowerUpWorld p({.thornsEndurance = 1});
    p.thorns->ThornsOn();
    for (const char* tag : {"Untagged", "Cliff", "Collector", "Blow"}) {
        p.hitRing(tag);
    }
    EXPECT_TRUE(ringOn(p));
    EXPECT_EQ(p.thorns->collisionCounter, 0);
}

class ThornsBoss : public testing::TestWithParam<int> {};

TEST_P(ThornsBoss, TheRingMeetingTheBossEndsAtAnyEnduranceAndGivesFourSecondsWithoutAHitArea) {
    PowerUpWorld p({.thornsEndurance = GetParam()});
    p.thorns->ThornsOn();
    p.hitRing("Boss");
    EXPECT_FALSE(p.thorns->thorns);
    EXPECT_FALSE(p.thornsBarGO->activeSelf());
    EXPECT_TRUE(p.w.collisions->invincible);
    EXPECT_FALSE(p.w.hitArea->enabled());
    // Slightly more than the four seconds, so that the frame which brings the hit area back has
    // been run.
    p.seconds(4.1f);
    EXPECT_TRUE(p.w.hitArea->enabled());
}

// At endurance 1 an ordinary hit would end the ring too; 8 shows that the boss ends it without
// wearing it down.
INSTANTIATE_TEST_SUITE_P(Endurance, ThornsBoss, testing::Values(1, 8),
                         [](const testing::TestParamInfo<int>& info) {
                             return "endurance" + std::to_string(info.param);
                         });

TEST(Thorns, EnduranceAndTheUnlockComeFromTheUpgrade) {
    for (int v : {1, 8}) {
        PowerUpWorld p({.thornsEndurance = v});
        EXPECT_TRUE(p.items->thornsUnlocked);
        EXPECT_FLOAT_EQ(p.thorns->endurance, static_cast<float>(v));
    }
}

// Forty power-up checks in a row: without the upgrade none drops a thorns item, with it some do.
TEST(Thorns, NoThornsItemIsEverDroppedWithoutTheUpgrade) {
    for (int v : {0, 1}) {
        PowerUpWorld p({.shieldLvl = 0, .thornsEndurance = v});
        EXPECT_EQ(p.items->thornsUnlocked, v != 0);
        p.items->powerUpsTime = 16.0f;
        for (int check = 0; check < 40; ++check) {
            // Put past the 16 s threshold before each frame, so that every pass makes a check
            // without playing 16 s.
            p.items->powerUpsTimer = 16.5f;
            p.frames(1);
        }
        long dropped = 0;
        for (const WorldObject* o : p.world().roots()) {
            // Adds 1 for an active root object of this name; one that is switched off does not
            // count as dropped.
            dropped += o->name() == "Kind15" && o->activeSelf();
        }
        // Without the upgrade the count must be exactly zero; with it the number is left open and
        // one item is enough.
        EXPECT_EQ(dropped > 0, v != 0) << "ThornsEndurance " << v;
    }
}

TEST(Thorns, RingSwitchedOnAgainWhileRetractingStays) {
    PowerUpWorld p({.thornsEndurance = 1});
    p.thorns->ThornsOn();
    p.hitRing("Enemy");
    p.thorns->ThornsOn();
    // Well past the 0.4 s retraction: a switch-off still pending from the hit would have hidden
    // the ring by now.
    p.seconds(1.0f);
    EXPECT_TRUE(ringOn(p));
}

// The balloon's contacts and the ring.
TEST(BalloonCollisionsThorns, TouchingAThornsObjectTurnsTheRingOnWhateverTheShield) {
    for (bool shield : {false, true}) {
        PowerUpWorld p;
        if (shield) {
            p.w.collisions->ShieldActivating(true);
        }
        p.w.touch("Thorns");
        EXPECT_TRUE(ringOn(p));
        // The ring must neither use up a shield nor give one, so the state is compared with the
        // one set before the touch.
        EXPECT_EQ(p.w.collisions->shield, shield);
    }
}

TEST(BalloonCollisionsThorns, DestroyedBalloonLosesTheRingAtOnce) {
    PowerUpWorld p;
    p.thorns->ThornsOn();
    p.w.touch("Enemy");
    EXPECT_FALSE(p.thorns->thorns);
    // No 0.4 s wait comes first: unlike a worn-out ring, this one does not stay to retract.
    EXPECT_FALSE(p.ring->activeSelf());
    EXPECT_FALSE(p.thornsBarGO->activeSelf());
}

TEST(BalloonCollisionsThorns, PickingUpAShieldEndsTheRingFirst) {
    // Eight hits are left, so the pick-up is what ends the ring, not wear.
    PowerUpWorld p({.thornsEndurance = 8});
    p.thorns->ThornsOn();
    p.items->thornsIsActive = true;
    p.spawn(kShieldKind, p.balloonPosition());
    p.frames(1);
    EXPECT_FALSE(p.thorns->thorns);
    EXPECT_FALSE(p.items->thornsIsActive);
    EXPECT_TRUE(p.w.collisions->shield);
    EXPECT_TRUE(p.items->shieldIsActive);
}

} // namespace
} // namespace updraft::test
