#include "TutorialTestWorld.h"

#include <gtest/gtest.h>

namespace updraft::test {
namespace {

// The first frame makes the run a tutorial at engine level 4 without sinking, whatever engine is stored.
TEST(HowToPlay, FirstFrameSetsUpTheTutorial) {
    TutorialWorld w;
    EXPECT_TRUE(w.p.w.manager0->howToPlay);
    EXPECT_EQ(w.p.w.game.balloon->engineLvl, 4);
    EXPECT_EQ(w.p.w.game.balloon->gravity, 0.0f);
    EXPECT_EQ(w.difficulty->engineLvl, 4);
    EXPECT_FLOAT_EQ(w.difficulty->currentTopEnemy01Speed, 2.3f);
    EXPECT_FLOAT_EQ(w.spawner->warningsLenght, 3.0f);
    EXPECT_EQ(w.p.w.game.prefs.getInt(PrefKeys::FirstStart, -1), 1);
    EXPECT_EQ(w.popUpText->text, "");
    w.seconds(1.0f);
    EXPECT_EQ(w.popUpText->text, "How To Play !!!");
}

// A wave every 6 s of game time, side waves on odd numbers; wave 13 ends the phase.
TEST(HowToPlay, WavesComeEverySixSecondsAndThePhaseChangesAfterTwelve) {
    TutorialWorld w;
    w.seconds(5.9f);
    EXPECT_EQ(w.tutorial->changeAtackNum, 0);
    w.seconds(0.15f);
    EXPECT_EQ(w.tutorial->changeAtackNum, 1);
    EXPECT_EQ(w.shownWarning(), "left 1");
    EXPECT_EQ(w.hint(), "Down");
    w.hideWarnings();
    w.seconds(6.02f);
    EXPECT_EQ(w.tutorial->changeAtackNum, 2);
    EXPECT_EQ(w.shownWarning(), "top 1");
    w.seconds(6.0f * 10.0f);
    EXPECT_EQ(w.tutorial->changeAtackNum, 12);
    EXPECT_EQ(w.tutorial->phaseNum, 0);
    w.seconds(6.0f);
    EXPECT_EQ(w.tutorial->changeAtackNum, 13);
    EXPECT_EQ(w.tutorial->phaseNum, 1);
    EXPECT_TRUE(w.tutorial->spawnPowerUp);
    EXPECT_EQ(w.popUpText->text, "Great! Now let's get armed!");
}

struct HintCase {
    int wave;
    Vec3 balloon;
    const char* hint;
    const char* warning;
};

class Hints : public ::testing::TestWithParam<HintCase> {};

// Top waves by the balloon's x, side waves by its y, at the tables' borders.
TEST_P(Hints, WaveHintAndPlaceFollowTheBalloon) {
    const HintCase c = GetParam();
    TutorialWorld w;
    w.placeBalloon(c.balloon);
    w.waveDue(c.wave);
    EXPECT_EQ(w.hint(), c.hint);
    EXPECT_EQ(w.shownWarning(), c.warning);
    EXPECT_FALSE(w.tutorial->topAtack || w.tutorial->sideAtack);
}

INSTANTIATE_TEST_SUITE_P(
    Borders, Hints,
    ::testing::Values(HintCase{2, {0.11f, 0, 0}, "Right", "top 2"},
                      HintCase{2, {0.1f, 0, 0}, "Left", "top 1"}, HintCase{2, {0.05f, 0, 0}, "Left", "top 1"},
                      HintCase{4, {-0.1f, 0, 0}, "Left", "top 1"},
                      HintCase{4, {-0.11f, 0, 0}, "Left", "top 0"},
                      HintCase{5, {0, 2.0f, 0}, "Down", "left 0"}, HintCase{5, {0, 1.99f, 0}, "Up", "left 1"},
                      HintCase{5, {0, 1.5f, 0}, "Up", "left 1"}, HintCase{7, {0, 1.0f, 0}, "Down", "left 1"},
                      HintCase{7, {0, -1.0f, 0}, "Down", "left 1"},
                      HintCase{7, {0, -1.01f, 0}, "Up", "left 2"}),
    [](const testing::TestParamInfo<HintCase>& info) {
        // The same hint may come from several positions near a border, so the row's place tells them apart.
        return "wave" + std::to_string(info.param.wave) + "_" + info.param.hint + "_row" +
               std::to_string(info.index);
    });

// Waves 3 and 10 send a top wave in the middle column wherever the balloon is, and show the double tap
// 2 s later.
TEST(HowToPlay, DoubleTapWavesComeInTheMiddleAnywhere) {
    for (int wave : {3, 10}) {
        TutorialWorld w;
        w.placeBalloon({1.5f, 2.2f, 0.0f});
        w.waveDue(wave);
        EXPECT_EQ(w.shownWarning(), "top 1");
        EXPECT_EQ(w.hint(), "Hidden");
        EXPECT_FALSE(w.tutorial->topAtack || w.tutorial->sideAtack);
        w.seconds(2.0f);
        EXPECT_EQ(w.hint(), "DoubleTap");
    }
}

// In the power-up phase the thorn item comes 3 s in and, while missed, every 10 s after that.
TEST(HowToPlay, MissedThornItemIsOfferedAgainEveryTenSeconds) {
    TutorialWorld w;
    w.placeBalloon({-1.5f, 0.0f, 0.0f});
    w.tutorial->phaseNum = 1;
    w.tutorial->spawnPowerUp = true;
    w.tutorial->enemyTimer = 0.0f;
    long offered = 0;
    std::vector<float> times;
    for (int f = 0; f < 60 * 24; ++f) {
        w.frames(1);
        const long now = w.p.activeAt(kThornKind, w.positions[1]->position());
        if (now > 0 && offered == 0) {
            times.push_back(static_cast<float>(f + 1) / 60.0f);
        }
        offered = now;
    }
    ASSERT_EQ(times.size(), 3u);
    EXPECT_NEAR(times[0], 3.0f, 0.05f);
    EXPECT_NEAR(times[1], 13.0f, 0.05f);
    EXPECT_NEAR(times[2], 23.0f, 0.05f);
    EXPECT_EQ(w.hint(), "Left");
}

// Once the thorns are earned an enemy comes every 3 s; then the shield is offered with the double-tap hint,
// and once it is earned the hit area comes on and an enemy comes every 3 s again.
TEST(HowToPlay, ThornsThenShieldStepsSendEnemiesEveryThreeSeconds) {
    TutorialWorld w;
    w.tutorial->phaseNum = 1;
    w.tutorial->thornsEarned = true;
    w.tutorial->enemyTimer = 0.0f;
    w.seconds(2.95f);
    EXPECT_EQ(w.enemies(), 0);
    w.seconds(0.1f);
    EXPECT_EQ(w.enemies(), 1);
    w.seconds(3.0f);
    EXPECT_EQ(w.enemies(), 2);

    w.tutorial->secondPowewUp = true;
    w.tutorial->spawnPowerUp = true;
    w.tutorial->enemyTimer = 0.0f;
    w.seconds(3.05f);
    EXPECT_EQ(w.p.activeAt(kShieldKind, w.positions[1]->position()), 1);
    EXPECT_EQ(w.hint(), "DoubleTap");
    EXPECT_EQ(w.enemies(), 2);
    EXPECT_FALSE(w.p.w.hitArea->enabled());
    w.tutorial->shieldEarned = true;
    w.tutorial->enemyTimer = 0.0f;
    w.seconds(3.05f);
    EXPECT_TRUE(w.p.w.hitArea->enabled());
    EXPECT_EQ(w.enemies(), 3);
}

TEST(HowToPlay, PickUpsAndTheRingsKillReportToTheTutorial) {
    TutorialWorld w;
    w.tutorial->enemyTimer = 2.0f;
    w.p.spawn(kThornKind, w.p.balloonPosition());
    w.frames(2);
    EXPECT_TRUE(w.tutorial->thornsEarned);
    EXPECT_LT(w.tutorial->enemyTimer, 0.1f);
    EXPECT_EQ(w.popUpText->text, "You can destroy Enemies!");
    w.p.hitRing("Enemy");
    EXPECT_TRUE(w.tutorial->secondPowewUp);
    EXPECT_TRUE(w.tutorial->spawnPowerUp);
    EXPECT_EQ(w.popUpText->text, "Amazing! Now try Shield!");
    w.tutorial->enemyTimer = 2.0f;
    w.p.spawn(kShieldKind, w.p.balloonPosition());
    w.frames(2);
    EXPECT_TRUE(w.tutorial->shieldEarned);
    EXPECT_LT(w.tutorial->enemyTimer, 0.1f);
    EXPECT_EQ(w.popUpText->text, "You can't be destroyed! Try it!");
}

// The shield's hit ends the guided part: the ordinary scheduler, sinking and warnings return, and the boss
// comes 40 s later.
TEST(HowToPlay, ShieldedHitEndsTheGuidedPart) {
    TutorialWorld w;
    w.p.w.hitArea->setEnabled(true);
    w.p.w.collisions->ShieldActivating(true);
    w.p.w.touch("Enemy");
    EXPECT_FALSE(w.p.w.manager0->howToPlay);
    w.frames(1);
    EXPECT_FALSE(w.tutorial->endOfTutorial);
    EXPECT_FLOAT_EQ(w.p.w.game.balloon->gravity, 0.35f);
    EXPECT_FLOAT_EQ(w.spawner->warningsLenght, 2.4f);
    EXPECT_EQ(w.popUpText->text, "You are Pro! Let's try it by Yourself.");
    EXPECT_TRUE(w.p.items->bossReleasingHTP);
    EXPECT_FALSE(w.tutorial->object().activeSelf());
    EXPECT_TRUE(w.p.w.game.balloon->balloonAlive);
    w.seconds(39.9f);
    EXPECT_FALSE(w.p.items->boss->activeSelf());
    w.seconds(0.2f);
    EXPECT_TRUE(w.p.items->boss->activeSelf());
}

TEST(HowToPlay, LoadCheckNamesEachMissingPiece) {
    TutorialWorld w;
    w.tutorial->anim = nullptr;
    w.tutorial->balloon = nullptr;
    w.tutorial->balloonCollider = nullptr;
    w.tutorial->positions.pop_back();
    w.tutorial->setOrder(0);
    std::vector<std::string> problems;
    w.tutorial->checkLoaded(problems);
    EXPECT_EQ(problems,
              (std::vector<std::string>{
                  "anim (the hand hint) is required", "balloon is required",
                  "balloonCollider (the balloon's hit area) is required", "positions needs 3 objects, has 2",
                  "order must be above 0: the first frame overrides the balloon's and the difficulty "
                  "ramp's"}));
    w.tutorial->anim = w.hintAnim;
    w.hintAnim->states.pop_back();
    problems.clear();
    w.tutorial->checkLoaded(problems);
    EXPECT_EQ(problems.front(), "anim has no state \"DoubleTap\"");
}

} // namespace
} // namespace updraft::test
