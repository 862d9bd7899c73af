/*
 * Plays the boss fight in the miniature level of BossWorld, covering its opening, three attacks,
 * hits, defeat and retreat. A test usually activates the boss, runs a frame to get past the start
 * delay, then writes the attack number, phase or timers directly to reach the moment it needs. The
 * fight's length is a countdown of 45 seconds that runs with time and drops further with each hit,
 * and the defeat is taken in a frame once it is spent. Leaving ends with the boss object inactive,
 * so tests wait for that before looking at what was reset.
 */
#include "tests/boss/BossTestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace updraft::test {
namespace {

// What one engine level should give: a stronger engine means a harder boss that roams deeper and
// loses less time per hit.
struct Band {
    int engineLvl;
    int difficulty;
    int verticalFreedom;
    // Seconds taken off the fight by one hit. At 10 a fight of 45 s is spent by five hits even if
    // no time passes, at 6 it takes eight.
    float hurtAmount;
    // The depths below an anchor at which the first attack may stop. They run from -2 down to one
    // short of verticalFreedom, so -4 allows -2 and -3 but not -4.
    std::set<float> hoverOffsets;
};

TEST(BossTest, EngineLevelSetsTheBandAndTheFirstAttackSpreadsItsStopsWithinIt) {
    // The levels sit on both sides of each step: 1 and 2 for the first, 3 and 4 for the second.
    // Level 8 shows that the difficulty stays at 3 further up.
    const Band bands[] = {{0, 1, -3, 10.0f, {-2.0f}},
                          {1, 1, -3, 10.0f, {-2.0f}},
                          {2, 2, -4, 8.0f, {-2.0f, -3.0f}},
                          {3, 2, -4, 8.0f, {-2.0f, -3.0f}},
                          {4, 3, -5, 6.0f, {-2.0f, -3.0f, -4.0f}},
                          {8, 3, -5, 6.0f, {-2.0f, -3.0f, -4.0f}}};
    for (const Band& b : bands) {
        BossWorld w(b.engineLvl);
        w.start();
        w.activate();
        EXPECT_EQ(w.boss->difficulty, b.difficulty) << "engine " << b.engineLvl;
        EXPECT_EQ(w.boss->verticalFreedom, b.verticalFreedom);
        EXPECT_EQ(w.boss->hurtAmount, b.hurtAmount);
        EXPECT_EQ(w.boss->storedTime, 45.0f);
        EXPECT_TRUE(w.boss->firstShow);
        EXPECT_EQ(w.boss->startBarColor, kBarColor);
        // Each stop of the first attack: arrive, then draw the next anchor and depth.
        std::set<float> offsets;
        int lastPos = w.boss->posNum;
        // The stops are drawn at random, so many are taken to make it very unlikely that an
        // allowed depth is missed.
        for (int stop = 0; stop < 200; ++stop) {
            // Placing the boss on its target makes the next FirstAtk() count as an arrival, so a
            // stop costs one call and no flight time.
            w.bossObject->setPosition(w.top(w.boss->posNum) + w.boss->distanceFromTop);
            w.boss->FirstAtk();
            offsets.insert(w.boss->distanceFromTop.y);
            EXPECT_NE(w.boss->posNum, lastPos) << "a stop never repeats its anchor";
            lastPos = w.boss->posNum;
        }
        EXPECT_EQ(offsets, b.hoverOffsets) << "engine " << b.engineLvl;
    }
}

TEST(BossTest, ActivationStopsTheWavesShowsTheBarAndOpensWithTheFirstAttackAfterItsDelay) {
    BossWorld w;
    w.start();
    // Set beforehand so that the check below sees the activation clear it.
    w.scheduler->endOfCycle = true;
    w.activate(3.0f);
    EXPECT_TRUE(w.barGO->activeSelf());
    EXPECT_TRUE(w.vfx->activeSelf());
    EXPECT_FALSE(w.scheduler->endOfCycle);
    EXPECT_TRUE(w.items->bossfight);
    // 170 frames are about 2.83 s, still inside the 3 s delay, and the 12 after that bring it to
    // about 3.03 s. The fight's own countdown must not start before the delay is over.
    w.frames(170);
    EXPECT_FALSE(w.boss->atacking) << "waits 3 s";
    EXPECT_EQ(w.boss->bossfightTimer, 45.0f);
    w.frames(12);
    EXPECT_TRUE(w.boss->atacking);
    EXPECT_EQ(w.boss->behaviourNum, 0);
    EXPECT_LT(w.boss->bossfightTimer, 45.0f);
    // The bar shows the share of the fight that is left, so it is full at 45 s and half full at
    // 22.5 s.
    EXPECT_FLOAT_EQ(w.bar->fillAmount, w.boss->bossfightTimer / 45.0f);
}

TEST(BossTest, NoDrawnAttackFollowsItselfAndAllThreeCome) {
    BossWorld w;
    w.start();
    w.activate();
    // Cleared by hand so that the loop exercises the draw between attacks rather than the fixed
    // opening with attack 0.
    w.boss->behaviousZero = false;
    std::set<int> seen;
    for (int i = 0; i < 300; ++i) {
        const int before = w.boss->behaviourNum;
        w.boss->BehaviourNumGenerator();
        EXPECT_NE(w.boss->behaviourNum, before);
        seen.insert(w.boss->behaviourNum);
        // The attack just used is kept out of the draw, yet the list must have its three entries
        // again afterwards. Otherwise the choices would shrink or pile up over a long fight.
        EXPECT_EQ(w.boss->behaviourList.size(), 3u);
    }
    EXPECT_EQ(seen.size(), 3u);
}

TEST(BossTest, TheFirstAttackEndsAfterFourShotsSomeStopsSilentUntilTheFirstDefeat) {
    for (bool firstShow : {true, false}) {
        BossWorld w;
        w.start();
        w.activate();
        // One frame gets past the zero start delay, so the attacks set up below begin in a running
        // fight.
        w.frame();
        w.boss->firstShow = firstShow;
        int stops = 0;
        int shotsTotal = 0;
        for (int attack = 0; attack < 6; ++attack) {
            w.boss->behaviourNum = 0;
            w.boss->atacking = true;
            // No frame runs in here, so the shots stay where they were fired and remain active.
            // Their count therefore adds up over the attacks: 4 after the first, 24 after the
            // sixth.
            while (w.boss->atacking) {
                w.bossObject->setPosition(w.top(w.boss->posNum) + w.boss->distanceFromTop);
                w.boss->FirstAtk();
                ++stops;
            }
            shotsTotal += 4;
            EXPECT_EQ(w.shots(), static_cast<size_t>(shotsTotal));
            // The shot count has to start from zero for the next attack, or that one would end
            // early.
            EXPECT_EQ(w.boss->projCounter, 0);
            EXPECT_EQ(w.boss->thorns->localRotation(), 0.0f);
        }
        // Before the first defeat some stops pass without a shot, so 24 shots need more than 24
        // stops. Afterwards each stop fires and the two numbers are equal.
        if (firstShow) {
            EXPECT_GT(stops, shotsTotal);
        } else {
            EXPECT_EQ(stops, shotsTotal);
        }
    }
}

// The dive goes through its phases in order: phase 2 begins at the bottom with the spike
// stretching, and phase 3 draws it back. The face wears mood 1 at the end of the stretch and
// returns to mood 0 when the attack is over.
TEST(BossTest, TheSecondAttackDivesStretchesItsSpikeForTwoSecondsAndWithdraws) {
    BossWorld w;
    w.start();
    w.activate();
    w.frame();
    w.boss->behaviourNum = 1;
    w.boss->phase = 0;
    w.boss->atacking = true;
    ASSERT_TRUE(w.until([&] { return w.boss->phase == 2; }));
    EXPECT_NEAR(w.bossPosition().y, kDiveY, 0.02f);
    EXPECT_FALSE(w.boss->canRotate);
    double grown = 0.0;
    // The condition is asked once before each frame, so adding a frame's time in it measures how
    // long the phase lasts. The tolerance of 0.05 s covers about three frames.
    ASSERT_TRUE(w.until([&] {
        grown += kPoolDt;
        return w.boss->phase == 3;
    }));
    EXPECT_NEAR(grown, 2.0, 0.05);
    EXPECT_EQ(w.boss->mainThorn->localScale().x, 4.5f);
    EXPECT_EQ(w.face->oldFace, 1);
    ASSERT_TRUE(w.until([&] { return !w.boss->atacking; }));
    EXPECT_EQ(w.boss->mainThorn->localScale().x, 1.0f);
    EXPECT_EQ(w.face->oldFace, 0);
    EXPECT_LE(w.boss->lerp, 0.0f) << "lerp is left where it ended";
}

TEST(BossTest, TheThirdAttackFallsThroughItsStepsAndAHalfFilledShotClockFiresEarly) {
    BossWorld w;
    w.start();
    w.activate();
    w.frame();
    w.boss->behaviourNum = 2;
    w.boss->ranPos = 0;
    w.boss->phase = 0;
    w.boss->atacking = true;
    // This is the hover point of anchor 0, the one chosen by ranPos, so the boss has already
    // arrived when the frame runs.
    w.bossObject->setPosition(w.top(0) + Vec3{0.0f, -2.0f, 0.0f});
    w.frame();
    EXPECT_EQ(w.boss->phase, 1) << "arrived and began arming in one frame";
    EXPECT_FLOAT_EQ(w.boss->phaseTimer, kPoolDt);
    EXPECT_TRUE(w.arms->on);
    EXPECT_EQ(w.face->oldFace, 2);

    // Both clocks are set just short of their limits. One frame of about 0.017 s takes 1.19 past
    // 1.2, which ends the arming, and 0.79 past 0.8, which makes the first volley due at once.
    w.boss->phaseTimer = 1.19f;
    w.boss->shootRateTimer = 0.79f;
    const size_t before = w.shots();
    w.frame();
    EXPECT_EQ(w.boss->phase, 2);
    ASSERT_EQ(w.shots(), before + 2) << "both guns fire in the frame the firing step begins";
    // The guns only slide sideways, so their height and depth still tell where the shots left them.
    const Vec3 gun = w.boss->guns[0]->position();
    for (WorldObject* shot : w.pool.active(kProjectileKind)) {
        EXPECT_FLOAT_EQ(shot->position().y, gun.y - 0.6f);
        EXPECT_FLOAT_EQ(shot->position().z, gun.z - 1.0f);
    }
    // A value other than zero, so that the reset at the end of the step can be seen.
    w.arms->lerp2 = 0.7f;
    ASSERT_TRUE(w.until([&] { return w.boss->phase == 3; }));
    // With a volley each 0.8 s, the next ones come at about 0.8, 1.6 and 2.4 s. A fourth would
    // need 3.2 s, beyond the 3 s of this step, so there are three volleys of two shots.
    EXPECT_EQ(w.shots(), before + 2 + 6) << "three more volleys in 3 s";
    EXPECT_EQ(w.arms->lerp2, 0.0f) << "the firing step ends with ResetLerps";
    EXPECT_FALSE(w.arms->on);
    double folding = 0.0;
    ASSERT_TRUE(w.until([&] {
        folding += kPoolDt;
        return !w.boss->atacking;
    }));
    EXPECT_NEAR(folding, 1.2, 0.03);
}

TEST(BossTest, OnlyBlowAndThornHitAndEachHitTakesItsTimeEvenWhileRecovering) {
    BossWorld w;
    w.start();
    w.activate();
    w.frames(60);
    const float t = w.boss->bossfightTimer;
    // The touches are delivered by calling onBeginTouch directly, so no overlap between bodies has
    // to be arranged. These tags must cost no time and start no recovery.
    for (const char* tag : {"Enemy", "Balloon", "Boss", "Untagged"}) {
        w.boss->onBeginTouch(w.tagged(tag));
    }
    EXPECT_EQ(w.boss->bossfightTimer, t);
    EXPECT_FALSE(w.boss->bossRecover);

    w.boss->onBeginTouch(w.tagged("Blow"));
    EXPECT_EQ(w.boss->bossfightTimer, t - 10.0f);
    EXPECT_TRUE(w.boss->bossRecover);
    EXPECT_TRUE(w.boss->hurtNotif);
    EXPECT_EQ(w.face->oldFace, 1);
    EXPECT_EQ(w.pool.active(kExplosionKind).size(), 1u);
    w.frames(10);
    w.boss->onBeginTouch(w.tagged("Thorn"));
    // Two hits of 10 s each plus the ten frames between them: the countdown keeps running during
    // recovery, and a second hit counts in full.
    EXPECT_NEAR(w.boss->bossfightTimer, t - 20.0f - 10 * kPoolDt, 1e-3f);

    ASSERT_TRUE(w.until([&] { return !w.boss->bossRecover; }));
    EXPECT_LT(distance(w.bossPosition(), w.top(1)), 0.02f) << "recovers at the rest anchor itself";
    EXPECT_FALSE(w.boss->atacking);
    EXPECT_EQ(w.boss->mainThorn->localScale(), (Vec3{1.0f, 1.0f, 1.0f}));
    w.frame();
    EXPECT_TRUE(w.boss->atacking) << "a fresh attack the frame after";
}

TEST(BossTest, AHitThatSpendsTheTimerEndsTheFightOnTheNextFrameEvenWhileRecovering) {
    BossWorld w;
    w.start();
    w.activate();
    w.frames(30);
    // Two hits take 15 to 5 and then to -5. GetHit() only lowers the timer, and the defeat waits
    // for the next frame, which is why the flag is still false right after the hits.
    w.boss->bossfightTimer = 15.0f;
    w.boss->GetHit();
    w.boss->GetHit();
    EXPECT_FALSE(w.boss->defeated);
    w.frame();
    EXPECT_TRUE(w.boss->defeated);
    EXPECT_TRUE(w.boss->bossRecover) << "the recovery is left as it was";
}

TEST(BossTest, TheBarFlashSweepsForOneSecondAndTheNextFlashStartsWithTheSweepTheLastEndedOn) {
    BossWorld w;
    w.start();
    // The long start delay holds the fight back, so the flash can be watched without attacks or
    // the countdown.
    w.activate(100.0f);
    w.boss->GetHit();
    bool sawHurt = false;
    // 59 frames are about 0.98 s, just inside the one second of the flash. The two frames that
    // follow take it to about 1.02 s.
    for (int i = 0; i < 59; ++i) {
        w.frame();
        // The bar's own colour has green 0.2 and the hurt colour has none, so a green this low
        // means the sweep came close to the hurt colour.
        sawHurt |= w.bar->color.g < 0.05f;
        EXPECT_EQ(w.bar->color.a, 1.0f) << "the sweep is opaque";
    }
    EXPECT_TRUE(sawHurt);
    EXPECT_TRUE(w.boss->hurtNotif);
    w.frames(2);
    EXPECT_FALSE(w.boss->hurtNotif);
    EXPECT_EQ(w.bar->color, kBarColor) << "back to its colour with its own alpha";
    // The direction in which the flash ended isn't fixed here. Whichever it was, the next flash
    // must go on with it: changeColor true moves lerpColor1, false moves lerpColor2.
    const bool ended = w.boss->changeColor;
    w.boss->GetHit();
    EXPECT_EQ(w.boss->changeColor, ended) << "kept between flashes";
    w.frame();
    if (ended) {
        EXPECT_GT(w.boss->lerpColor1, 0.0f);
    } else {
        EXPECT_GT(w.boss->lerpColor2, 0.0f);
    }
}

TEST(BossTest, TheFirstDefeatPaysReleasesTheStarAnnouncesHardModeAndLeavesAtTheRestAnchor) {
    BossWorld w;
    w.start();
    w.activate();
    w.frames(120);
    // Away from the anchor, so that the star's release point and the trip back to the rest anchor
    // can be told apart.
    w.bossObject->setPosition({1.0f, 3.0f, 0.0f});
    // Emptied so that the line read after the defeat can't be one from the activation.
    w.popUp->text->text = "";
    // Less than the time of one frame, so the next countdown step ends the fight without a hit.
    w.boss->bossfightTimer = 0.001f;
    w.frame();
    EXPECT_TRUE(w.boss->defeated);
    EXPECT_FALSE(w.boss->firstShow);
    EXPECT_EQ(w.star->parent(), nullptr);
    EXPECT_TRUE(w.star->activeSelf());
    EXPECT_EQ(w.star->position(), (Vec3{1.0f, 3.0f, 0.0f}));
    EXPECT_EQ(w.boss->star, nullptr) << "the released star is the star's own business";
    EXPECT_EQ(w.popUp->text->text, "Hard Mode Activated !!!");
    EXPECT_EQ(w.difficulty->diffLvl, 2);
    EXPECT_TRUE(w.scheduler->endOfCycle);
    EXPECT_FALSE(w.barGO->activeSelf());
    EXPECT_FALSE(w.vfx->activeSelf());
    EXPECT_FALSE(w.items->canSpawnStar) << "TurnOnBossTimer";
    EXPECT_EQ(w.pool.active(kExplosionKind).size(), 1u);
    w.frames(30);
    // The number comes from bossKillReward, which BossWorld sets to 3.
    EXPECT_EQ(w.pool.active(kRewardKind).size(), 3u);
    EXPECT_FALSE(w.items->bossfight);
    ASSERT_TRUE(w.until([&] { return !w.bossObject->activeSelf(); }));
    EXPECT_LT(distance(w.bossPosition(), w.top(1)), 0.02f);
    EXPECT_EQ(w.boss->bossfightTimer, 45.0f) << "deactivation restores the timer";
}

// The first defeat uses up the star and the hard mode line, so the second shows no line. An attack
// cut off by the defeat survives the inactive time and is finished before the fight opens again
// with attack 0.
TEST(BossTest, ALaterDefeatPaysOnlyAndTheNextAppearanceFinishesTheInterruptedAttackFirst) {
    BossWorld w;
    w.start();
    w.activate();
    w.frames(30);
    w.boss->bossfightTimer = 0.001f;
    w.frame();
    ASSERT_TRUE(w.until([&] { return !w.bossObject->activeSelf(); }));
    // The second appearance is beaten in the middle of a dive.
    w.activate();
    // Puts the boss into a dive by hand, so that the defeat below interrupts it.
    w.boss->behaviourNum = 1;
    w.boss->phase = 1;
    w.boss->atacking = true;
    w.frames(5);
    w.popUp->text->text = "";
    w.boss->bossfightTimer = 0.001f;
    w.frame();
    EXPECT_TRUE(w.boss->defeated);
    EXPECT_EQ(w.popUp->text->text, "");
    ASSERT_TRUE(w.until([&] { return !w.bossObject->activeSelf(); }));
    EXPECT_EQ(w.boss->behaviourNum, 1);
    EXPECT_TRUE(w.boss->atacking);

    w.activate();
    w.frame();
    EXPECT_EQ(w.boss->behaviourNum, 1) << "the dive goes on";
    ASSERT_TRUE(w.until([&] { return !w.boss->atacking; }));
    w.frame();
    EXPECT_EQ(w.boss->behaviourNum, 0);
}

// The star stays an inactive child of the boss in both runs, for different reasons: canSpawnStar
// is false in the first, and the tutorial holds it back in the second. The hard mode line still
// appears in the first run, while the second shows the tutorial's line.
TEST(BossTest, NoStarOrPopUpWithFiveStarsWonAndInTheTutorialTheTutorialIsToldInstead) {
    for (bool tutorial : {false, true}) {
        BossWorld w;
        w.start();
        // Five stars won leave no star to earn; the tutorial has one but keeps it.
        w.items->canSpawnStar = tutorial;
        w.collisions->howToPlay = tutorial;
        w.activate();
        w.frames(10);
        w.popUp->text->text = "";
        w.boss->bossfightTimer = 0.001f;
        w.frame();
        EXPECT_TRUE(w.boss->defeated);
        EXPECT_EQ(w.star->parent(), w.bossObject);
        EXPECT_FALSE(w.star->activeSelf());
        // The tutorial is told instead, and shows its own last line.
        EXPECT_EQ(w.popUp->text->text,
                  tutorial ? "Woow. You're a talented ballon pilot." : "Hard Mode Activated !!!");
    }
}

TEST(BossTest, TheBalloonDownSendsTheBossAwayAndItsRecoveryBringsItBackAfterFiveSeconds) {
    BossWorld w;
    w.start();
    w.activate();
    w.boss->behaviourNum = 1;
    w.boss->atacking = true;
    w.boss->phase = 2;
    // The dive is set up halfway through the stretch, so the spike is clearly longer than normal
    // when the balloon goes down.
    w.bossObject->setPosition({0.0f, kDiveY, 0.0f});
    w.boss->lerp = 0.5f;
    w.frames(30);
    ASSERT_GT(w.boss->mainThorn->localScale().x, 1.0f);
    w.balloon->balloonAlive = false;
    w.frame();
    EXPECT_EQ(w.boss->mainThorn->localScale(), (Vec3{1.0f, 1.0f, 1.0f}));
    ASSERT_TRUE(w.until([&] { return !w.bossObject->activeSelf(); }));
    EXPECT_LT(distance(w.bossPosition(), w.top(1)), 0.02f);
    EXPECT_EQ(w.boss->bossfightTimer, 45.0f);
    // Leaving sets a start delay of 4 s, which BossAfterBalloonRecover() replaces with 5 s below.
    // The two values show which of them was applied last.
    EXPECT_EQ(w.boss->startTimer, 4.0f);
    EXPECT_FALSE(w.boss->atacking);
    // Unlike a defeat, this retreat keeps the fight open, and the return of the boss depends on
    // that.
    EXPECT_TRUE(w.items->bossfight);

    w.balloon->balloonAlive = true;
    w.items->BossAfterBalloonRecover();
    EXPECT_TRUE(w.bossObject->activeSelf());
    EXPECT_EQ(w.boss->startTimer, 5.0f);
    // 299 frames are about 4.98 s and two more make about 5.02 s, so the attack must begin right
    // around the 5 s mark.
    w.frames(299);
    EXPECT_FALSE(w.boss->atacking);
    w.frames(2);
    EXPECT_TRUE(w.boss->atacking);
    EXPECT_EQ(w.boss->behaviourNum, 0);
}

TEST(BossTest, ABalloonLostWhileTheBeatenBossLeavesDoesNotBringTheFightBack) {
    BossWorld w;
    w.start();
    w.activate();
    w.frames(10);
    w.boss->bossfightTimer = 0.001f;
    w.frame();
    ASSERT_TRUE(w.boss->defeated);
    // The balloon goes down after the defeat, while the boss is still on its way out. The defeat
    // has to win: bossfight stays false, where the retreat from a running fight leaves it true.
    w.balloon->balloonAlive = false;
    ASSERT_TRUE(w.until([&] { return !w.bossObject->activeSelf(); }));
    EXPECT_FALSE(w.items->bossfight);
    EXPECT_TRUE(w.scheduler->endOfCycle) << "the waves the defeat restarted stay on";
}

} // namespace
} // namespace updraft::test
