/*
 * Drives the level panel of the miniature menu through its button methods and checks what it shows
 * and stores. The tests write saved values before the screen load that is to read them, then
 * browse with browseTo, RightLvl or LeftLvl. Results come from the selector's fields, from scene
 * paths under the level panel and from the preference store. Time moves in steps of a sixtieth of
 * a second when a test runs frames, so slides and delayed hides can be pinned to a frame count.
 */
#include "menus/MenuScreenWorld.h"

#include <gtest/gtest.h>

namespace updraft::test {
namespace {

using W = MenuScreenWorld;

// The level panel opened and browsed from level 1 to `level` (0-based).
void browseTo(W& w, int level) {
    w.menu().OnLvlsBtnClick();
    // Steps are relative to the card the selector stands on, so the end point is `level` if level
    // 0 is stored; with 1 stored, browseTo(w, 3) ends on position 4.
    for (int n = 0; n < level; ++n) {
        w.selector().RightLvl();
    }
}

struct UnlockCase {
    const char* name;
    // Not used when level is 0, which has no level before it.
    int previousStars;
    int engineLvl;
    int level;
    bool playable;
    const char* message; // null: no message
    // Compared for playable rows; a locked level must hide the whole star row instead.
    int starsShown;
};

class LevelUnlocking : public ::testing::TestWithParam<UnlockCase> {};

TEST_P(LevelUnlocking, FollowsThePreviousLevelsStarsAndTheEngine) {
    const UnlockCase c = GetParam();
    W w;
    // For level 0 this is replaced by the 3 below, and for level 1 by previousStars. It survives
    // for higher levels: in the level 4 row, level 0 keeps 2 stars while level 3 has 5, so a pass
    // shows that the direct predecessor decides.
    w.prefs.setInt(PrefKeys::starsLvl(0), c.level == 0 ? 0 : 2);
    if (c.level > 0) {
        w.prefs.setInt(PrefKeys::starsLvl(c.level - 1), c.previousStars);
    }
    // The level has stars of its own even in the locked rows, so a hidden star row there comes
    // from the lock and not from an empty record.
    w.prefs.setInt(PrefKeys::starsLvl(c.level), 3);
    w.prefs.setInt(PrefKeys::EngineLvl, c.engineLvl);
    w.start();
    browseTo(w, c.level);
    EXPECT_EQ(w.selector().okBtn->interactable, c.playable);
    EXPECT_EQ(w.shown("/Menu/LevelPanel/Required"), c.message != nullptr);
    if (c.message != nullptr) {
        EXPECT_EQ(w.text("/Menu/LevelPanel/Required/Line"), c.message);
    }
    EXPECT_EQ(w.shown("/Menu/LevelPanel/Stars"), c.playable);
    if (c.playable) {
        EXPECT_EQ(w.shownStars(), c.starsShown);
    }
}

// The rows sit on both sides of each limit: four stars against five, engine 1 against 2 for level
// 1, engine 5 for level 5, which asks for 6. The four-star row has engine 6, more than level 1
// needs, so the stars alone lock it and no engine message may appear.
INSTANTIATE_TEST_SUITE_P(
    Table, LevelUnlocking,
    ::testing::Values(UnlockCase{"LevelOneIsNeverLocked", 0, 0, 0, true, nullptr, 3},
                      UnlockCase{"FourStarsLockWithoutAMessage", 4, 6, 1, false, nullptr, 0},
                      UnlockCase{"FiveStarsAndTooLittleEngineName", 5, 1, 1, false, "Level 2 is required!",
                                 0},
                      UnlockCase{"FiveStarsAndTheEngineUnlock", 5, 2, 1, true, nullptr, 3},
                      UnlockCase{"EngineAboveTheNeedUnlocks", 5, 8, 4, true, nullptr, 3},
                      UnlockCase{"LevelSixNeedsEngineSix", 5, 5, 5, false, "Level 6 is required!", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LevelSelector, AnEngineBoughtInTheSameVisitCountsAtTheNextBrowse) {
    W w;
    w.prefs.setInt(PrefKeys::starsLvl(0), 5);
    w.prefs.setInt(PrefKeys::EngineLvl, 1);
    // Far above the highest price of 8 on the world's upgrade buttons, so money cannot stop the
    // purchase.
    w.prefs.setInt(PrefKeys::Coins, 100);
    w.start();
    browseTo(w, 1);
    EXPECT_FALSE(w.selector().okBtn->interactable);
    w.menu().OnLvlsCloseBtnClick();
    w.menu().OnPerfBtnsClick();
    w.frames(1);
    w.upgrade(0).LvlUp();
    w.menu().OnPerfBtnsClick();
    // The screen is not loaded again between the two browses, so this passes if browsing reads the
    // engine level afresh.
    browseTo(w, 1);
    EXPECT_TRUE(w.selector().okBtn->interactable);
    EXPECT_FALSE(w.shown("/Menu/LevelPanel/Required"));
}

TEST(LevelSelector, BrowsingStopsAtBothEndsButStillMarksTheStripAsSliding) {
    W w;
    w.start();
    w.selector().LeftLvl();
    EXPECT_EQ(w.selector().posNum, 0);
    EXPECT_TRUE(w.selector().changeLvl);
    // The strip already stands on its target, so one frame is enough to end the slide.
    w.frames(1);
    EXPECT_FALSE(w.selector().changeLvl);

    w.prefs.setInt(PrefKeys::Lvl, 5);
    // The new stored level takes effect through a fresh load. The load also replaces the selector,
    // which is why each check asks w.selector() again instead of keeping a reference.
    w.world.loadScreenNow(1);
    w.frames(1);
    EXPECT_EQ(w.selector().posNum, 5);
    EXPECT_EQ(w.selector().lvls->localPosition(), w.selector().positions[5]);
    w.selector().RightLvl();
    EXPECT_EQ(w.selector().posNum, 5);
    EXPECT_TRUE(w.selector().changeLvl);
}

TEST(LevelSelector, StripSlidesAtItsSpeedAndStopsOnTheCard) {
    W w;
    w.start();
    browseTo(w, 1);
    w.frames(1);
    // At 1000 units per second a frame moves the strip 16.67 units. Card 1 lies 100 units away:
    // after five frames the strip is at about -83.3 and still sliding, and the sixth lands on the
    // card.
    EXPECT_NEAR(w.selector().lvls->localPosition().x, -1000.0f / 60.0f, 1e-3f);
    w.frames(4);
    EXPECT_TRUE(w.selector().changeLvl);
    w.frames(1);
    EXPECT_EQ(w.selector().lvls->localPosition(), w.selector().positions[1]);
    EXPECT_FALSE(w.selector().changeLvl);
}

TEST(LevelSelector, CardsPassedOverVanishOneAndAHalfSecondsAfterTheLastBrowse) {
    W w;
    w.start();
    // Long enough for the hiding that follows the screen's start to be over before browsing
    // begins.
    w.seconds(1.6f);
    auto cardShown = [&w](int n) { return w.selector().lvlsGO[static_cast<size_t>(n)]->activeSelf(); };
    EXPECT_TRUE(cardShown(0));
    EXPECT_FALSE(cardShown(1));

    browseTo(w, 1);
    EXPECT_TRUE(cardShown(0));
    EXPECT_TRUE(cardShown(1));
    w.seconds(1.0f);
    w.selector().RightLvl();
    // Card 0 was passed 2 seconds ago by now, yet it stays, because the second browse restarted
    // the wait. The 0.55 seconds below bring the time since that browse to 1.55, just past the
    // limit.
    w.seconds(1.0f);
    EXPECT_TRUE(cardShown(0));
    EXPECT_TRUE(cardShown(1));
    EXPECT_TRUE(cardShown(2));
    w.seconds(0.55f);
    EXPECT_FALSE(cardShown(0));
    EXPECT_FALSE(cardShown(1));
    EXPECT_TRUE(cardShown(2));
    EXPECT_TRUE(w.selector().lvlsContentGO[2]->activeSelf());
    EXPECT_FALSE(w.selector().lvlsContentGO[1]->activeSelf());
}

TEST(LevelSelector, BackAfterSeveralBrowsesStepsToTheStoredLevelAndItsColours) {
    W w;
    w.prefs.setInt(PrefKeys::starsLvl(0), 5);
    w.prefs.setInt(PrefKeys::starsLvl(1), 5);
    w.prefs.setInt(PrefKeys::starsLvl(2), 5);
    w.prefs.setInt(PrefKeys::EngineLvl, 8);
    w.prefs.setInt(PrefKeys::Lvl, 1);
    w.start();
    browseTo(w, 3);
    ASSERT_EQ(w.selector().posNum, 4);
    EXPECT_EQ(w.shop().balloonColorRends[0]->sprite.name(), "look4");
    w.back();
    EXPECT_EQ(w.selector().posNum, 1);
    EXPECT_EQ(w.shop().balloonColorRends[0]->sprite.name(), "look1");
    EXPECT_TRUE(w.selector().okBtn->interactable);
    EXPECT_EQ(w.shownStars(), 5);
    EXPECT_EQ(w.prefs.getInt(PrefKeys::Lvl), 1);
    // Covers both the slide back and the 1.5 second wait, after which the stored level's card is
    // the one left active.
    w.seconds(1.6f);
    EXPECT_EQ(w.selector().lvls->localPosition(), w.selector().positions[1]);
    for (int n = 0; n < 6; ++n) {
        EXPECT_EQ(w.selector().lvlsGO[static_cast<size_t>(n)]->activeSelf(), n == 1) << n;
    }
}

TEST(LevelSelector, OkStoresTheLevelAndAchievedLevelOnlyGrows) {
    struct Case {
        int achieved;
        int level;
        int achievedAfter;
    };
    // Levels count from 0 and AchievedLevel from 1, so confirming level 2 offers 3: a stored 1
    // rises to 3, while 3 and 5 stay.
    for (Case c : {Case{5, 2, 5}, Case{1, 2, 3}, Case{3, 2, 3}}) {
        W w;
        for (int level = 0; level < 6; ++level) {
            w.prefs.setInt(PrefKeys::starsLvl(level), 5);
        }
        w.prefs.setInt(PrefKeys::EngineLvl, 8);
        w.prefs.setInt(PrefKeys::AchievedLevel, c.achieved);
        w.start();
        browseTo(w, c.level);
        w.menu().OnOkLvlBtnClick();
        EXPECT_EQ(w.prefs.getInt(PrefKeys::Lvl), c.level);
        EXPECT_EQ(w.prefs.getInt(PrefKeys::AchievedLevel), c.achievedAfter);
        EXPECT_FALSE(w.shown("/Menu/LevelPanel"));
        EXPECT_TRUE(w.shown("/Menu/Main"));
        EXPECT_FALSE(w.menu().lvlSelBtnsOn);
    }
}

TEST(LevelSelector, AStoredLevelOutsideTheTableReadsTheNearestLevel) {
    for (auto [stored, level] : {std::pair{9, 5}, std::pair{-3, 0}}) {
        W w;
        w.prefs.setInt(PrefKeys::Lvl, stored);
        w.start();
        EXPECT_EQ(w.selector().posNum, level);
        EXPECT_EQ(w.selector().lvls->localPosition(), w.selector().positions[static_cast<size_t>(level)]);
    }
}

TEST(LvlTexts, ShowTheBrowsedLevelsRewardLine) {
    const char* lines[] = {"",
                           "Double Score",
                           "Double Score, Double Destruction Reward!",
                           "Triple Score, Double Destruction Reward!,",
                           "Triple Score, Double Destruction Reward!, Double Bossfight Reward!",
                           "Triple Score, Triple Destruction Reward!, Double Bossfight Reward!"};
    W w;
    w.prefs.setInt(PrefKeys::AchievedLevel, 2);
    w.start();
    w.menu().OnLvlsBtnClick();
    w.frames(1);
    // No frame runs between a step and the next check, so RightLvl itself has to change the text.
    // The sixth step, at the last level, goes nowhere.
    for (int level = 0; level < 6; ++level) {
        EXPECT_EQ(w.text("/Menu/LevelPanel/Rewards/Line1"), lines[level]) << level;
        EXPECT_EQ(w.text("/Menu/LevelPanel/Rewards/Line2"), "");
        w.selector().RightLvl();
    }
    EXPECT_EQ(w.world.find("/Menu/LevelPanel/Rewards")->getComponent<Animator>()->currentState(), "LvlTexts");
}

TEST(LvlTexts, AFreshInstallStartsAchievedLevelAtOneWithEmptyLines) {
    W w;
    w.prefs.setInt(PrefKeys::Lvl, 2);
    w.start();
    w.menu().OnLvlsBtnClick();
    w.frames(1);
    EXPECT_EQ(w.prefs.getInt(PrefKeys::AchievedLevel), 1);
    // Stored level 2 has a reward line, but it is not shown until the first browse; that step goes
    // to level 3 and shows its line.
    EXPECT_EQ(w.text("/Menu/LevelPanel/Rewards/Line1"), "");
    w.selector().RightLvl();
    EXPECT_EQ(w.text("/Menu/LevelPanel/Rewards/Line1"), "Triple Score, Double Destruction Reward!,");
}

} // namespace
} // namespace updraft::test
