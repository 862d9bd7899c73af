/*
 * Follows achievements from their stored counters to the claim list, the menu badge, the
 * platform's game services and the backdrop. Tests put counters and claim flags into the in-memory
 * preferences, build a screen or single components in a ServiceWorld, run frames so that the
 * components start, and then read texts, flags and preferences back. Achievements are known by an
 * index from 0 to 17, which picks the counter, the claim flag and the entry in every list of the
 * screen. GPS_Manager outlives screen loads, so some tests load screens repeatedly.
 */
#include "game/menus/Achievements.h"
#include "game/menus/AchievementBtn.h"
#include "game/menus/AchievementManager.h"
#include "game/menus/BgSelectorAchiev.h"
#include "game/menus/MyAchievements.h"
#include "game/run/Fader.h"
#include "game/run/LvlLoader.h"
#include "game/run/PrefKeys.h"
#include "platform/media/Animator.h"
#include "platform/media/Button.h"
#include "platform/media/Text.h"
#include "tests/menus/ServiceWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace updraft::test {
namespace {

constexpr int kListScreen = 8;

void setCounter(MemoryPrefStore& prefs, int i, int count) {
    prefs.setInt(PrefKeys::achievementCounter(i), count);
}

// The achievements list: a loader and, for each achievement, a claim button, its text and its animation.
// Achievement i pays 10 * (i + 1) diamonds.
struct ListScreen {
    // The lists run in parallel: position i in goals, buttons, texts, anims and rewards is
    // achievement i, so each round of the loop must add one to each. The world owns the objects,
    // and this struct may go away while the screen stays.
    explicit ListScreen(World& w) {
        w.createObject("Loader")->addComponent<LvlLoader>();
        w.createObject("Curtain")->addComponent<Fader>();
        list = w.createObject("List")->addComponent<MyAchievements>();
        list->goals.assign(Achievements::kGoals.begin(), Achievements::kGoals.end());
        for (size_t i = 0; i < Achievements::kCount; ++i) {
            WorldObject* entry = w.createObject("Entry" + std::to_string(i), &list->object());
            list->buttons.push_back(entry->addComponent<Button>());
            list->texts.push_back(w.createObject("Text", entry)->addComponent<Text>());
            auto* anim = entry->addComponent<Animator>();
            // Starts switched off, so an animation found running was switched on by the list.
            anim->setEnabled(false);
            list->anims.push_back(anim);
            list->rewards.push_back(10 * static_cast<int>(i + 1));
        }
    }
    MyAchievements* list = nullptr;
};

TEST(AchievementManager, TheFirstOneStartedCountsTheFreeStyleOnceAndEachEventAddsOne) {
    ServiceWorld m;
    auto* manager = m.world.createObject("Achievements")->addComponent<AchievementManager>();
    // Creating the component alone changes nothing; the count comes with the frame below.
    EXPECT_EQ(m.prefs.getInt(PrefKeys::achievementCounter(16)), 0) << "counted on the first frame";
    m.frames(1);
    EXPECT_EQ(m.prefs.getInt(PrefKeys::achievementCounter(16)), 1);
    // The counter in the preferences is already 1, which is what holds the second manager back.
    m.world.createObject("Another")->addComponent<AchievementManager>();
    m.frames(1);
    EXPECT_EQ(m.prefs.getInt(PrefKeys::achievementCounter(16)), 1)
        << "a counted free style is not counted again";
    // A direct call does add to a counter that is already above 0, unlike the count at the start:
    // 16 goes from 1 to 2.
    manager->SetAchievement(16);
    manager->SetAchievement(7);
    manager->SetAchievement(7);
    EXPECT_EQ(m.prefs.getInt(PrefKeys::achievementCounter(16)), 2);
    EXPECT_EQ(m.prefs.getInt(PrefKeys::achievementCounter(7)), 2);
}

TEST(MyAchievements, EachEntryShowsItsProgressItsRewardOrClaimed) {
    ServiceWorld m;
    setCounter(m.prefs, 1, 0);
    setCounter(m.prefs, 7, 14);
    setCounter(m.prefs, 8, 30);
    setCounter(m.prefs, 17, 250);
    setCounter(m.prefs, 12, 40);
    m.prefs.setInt(PrefKeys::achievementClaimed(12), 1);
    // Only the value 1 means claimed, so with a 2 stored this entry still shows its progress.
    m.prefs.setInt(PrefKeys::achievementClaimed(7), 2);
    ListScreen s(m.world);
    m.frames(1);

    struct Case {
        int i;
        std::string text;
        bool claimable;
    };
    // One entry untouched, one a single step short of its goal of 15, two past their goals and one
    // claimed. A reached entry shows its reward in place of progress: index 8 pays 10 * 9 = 90 and
    // index 17 pays 10 * 18 = 180.
    const Case cases[] = {{1, "0 / 1", false},
                          {7, "14 / 15", false},
                          {8, "90", true},
                          {17, "180", true},
                          {12, "Claimed", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.i);
        const auto n = static_cast<size_t>(c.i);
        EXPECT_EQ(s.list->texts[n]->text, c.text);
        EXPECT_EQ(s.list->buttons[n]->interactable, c.claimable);
        EXPECT_EQ(s.list->anims[n]->enabled(), c.claimable);
    }
    // The word Claimed is set in smaller type than a reward.
    EXPECT_LT(s.list->texts[12]->size, s.list->texts[8]->size);
}

TEST(MyAchievements, AClaimPaysIntoTheWaitingDiamondsOnceAndOnlyWhenReached) {
    ServiceWorld m;
    setCounter(m.prefs, 17, 250);
    setCounter(m.prefs, 7, 3);
    // Starts at 5 so that a claim that replaced the amount, instead of adding to it, would show: 5
    // + 180 = 185.
    m.prefs.setInt(PrefKeys::DoubleGems, 5);
    ListScreen s(m.world);
    m.frames(1);

    s.list->ClaimReward(17);
    EXPECT_EQ(m.prefs.getInt(PrefKeys::DoubleGems), 185);
    EXPECT_EQ(m.prefs.getInt(PrefKeys::achievementClaimed(17)), 1);
    EXPECT_EQ(s.list->texts[17]->text, "Claimed");
    EXPECT_FALSE(s.list->buttons[17]->interactable);
    EXPECT_FALSE(s.list->anims[17]->enabled());
    EXPECT_EQ(m.prefs.getInt(PrefKeys::Coins), 0) << "the menu pays the claim out";

    // In turn: already claimed, 3 of 15 reached, and the indexes just outside each end of the
    // list.
    for (int again : {17, 7, -1, 18}) {
        s.list->ClaimReward(again);
    }
    EXPECT_EQ(m.prefs.getInt(PrefKeys::DoubleGems), 185) << "claimed, not reached and unknown pay nothing";
    // A refused claim must not leave a flag in the preferences either.
    EXPECT_FALSE(m.prefs.hasKey(PrefKeys::achievementClaimed(7)));
}

TEST(MyAchievements, TheBackKeyReturnsToTheMenu) {
    ServiceWorld m;
    // Builds only the list's own screen, so the menu it returns to is empty.
    m.build = [](World& w, int screen) {
        if (screen == kListScreen) {
            ListScreen{w};
        }
    };
    m.load(kListScreen);
    m.frames(2);
    m.back();
    // Gives the change of screen over a second to finish before the number is read.
    m.seconds(1.1f);
    EXPECT_EQ(m.world.screen(), 1);
}

// Screen 1 is a menu with the badge and the game-services manager; any other screen is empty.
struct BadgeMenu {
    explicit BadgeMenu(ServiceWorld& m) {
        // The builder holds this, so the struct must stay in place for as long as screens are
        // loaded. The pointers are set anew on each load of screen 1 and refer to the latest one.
        m.build = [this](World& w, int screen) {
            if (screen != 1) {
                return;
            }
            WorldObject* button = w.createObject("AchievementsButton");
            badgeGO = w.createObject("Badge", button);
            // Only the badge object is hidden; the component sits on the button, which stays
            // active and can show the badge later.
            badgeGO->setActive(false);
            badge = button->addComponent<AchievementBtn>();
            badge->textGO = badgeGO;
            badge->text = w.createObject("Count", badgeGO)->addComponent<Text>();
            // After the badge, so that only its order puts the sign-in first.
            w.createObject("GPS")->addComponent<GPS_Manager>();
        };
    }
    AchievementBtn* badge = nullptr;
    WorldObject* badgeGO = nullptr;
};

TEST(AchievementBtn, TheBadgeCountsReachedUnclaimedAchievementsAndReportsThemAfterTheSignIn) {
    ServiceWorld m;
    BadgeMenu menu(m);
    // 0 and 3 are reached. 17 is one short of its goal of 200, and 13 is already claimed, so the
    // badge counts 2.
    setCounter(m.prefs, 0, 30);
    setCounter(m.prefs, 3, 1);
    setCounter(m.prefs, 17, 199);
    setCounter(m.prefs, 13, 4);
    m.prefs.setInt(PrefKeys::achievementClaimed(13), 1);
    m.load(1);
    m.frames(1);

    EXPECT_EQ(menu.badge->achievedAchievements, 2);
    EXPECT_TRUE(menu.badgeGO->activeSelf());
    EXPECT_EQ(menu.badge->text->text, "2");
    EXPECT_TRUE(m.unlocked("AllStars")) << "the first menu load reports to a signed-in platform";
    EXPECT_TRUE(m.unlocked("GetaStarinLevel3"));
    EXPECT_FALSE(m.unlocked("Buy4Upgrades")) << "a claimed achievement is not reported";
    EXPECT_FALSE(m.unlocked("Iwanttobeunique"));
    // The total rules out reports of achievements that the names above do not cover.
    EXPECT_EQ(m.gameServices().unlockedAchievements().size(), 2u);
}

TEST(AchievementBtn, WithNothingReachedTheBadgeStaysHidden) {
    ServiceWorld m;
    BadgeMenu menu(m);
    m.load(1);
    m.frames(1);
    EXPECT_EQ(menu.badge->achievedAchievements, 0);
    EXPECT_FALSE(menu.badgeGO->activeSelf());
}

TEST(GPS_Manager, SeveralMenuLoadsSignInOnceAndKeepOneManager) {
    ServiceWorld m;
    BadgeMenu menu(m);
    for (int n = 0; n < 5; ++n) {
        // Each load builds another GPS object, so the one sign-in and the one manager depend on
        // the later ones giving way to the first.
        m.world.loadScreen(1);
        m.frames(2);
    }
    EXPECT_EQ(m.gameServices().signInRequests(), 1);
    EXPECT_TRUE(GPS_Manager::loggedIn);
    int managers = 0;
    for (WorldObject* root : m.world.roots()) {
        managers += root->getComponent<GPS_Manager>() != nullptr ? 1 : 0;
    }
    EXPECT_EQ(managers, 1);
    // The builder puts nothing on screen 2, so a manager found there must have survived the load.
    m.world.loadScreen(2);
    m.frames(1);
    ASSERT_NE(GPS_Manager::instance, nullptr) << "the manager lives on into a level";
}

TEST(GPS_Manager, OnlyTheEighteenAchievementsAndTheHighScoreBoardAreReached) {
    ServiceWorld m;
    auto* gps = m.world.createObject("GPS")->addComponent<GPS_Manager>();
    m.frames(1);
    // The last index is 17, so 18 is the first one past the end. These are ignored without an
    // error.
    for (int n : {-1, 18, 100}) {
        gps->SubmitAchievement(n);
    }
    EXPECT_TRUE(m.gameServices().unlockedAchievements().empty());
    gps->SubmitAchievement(17);
    gps->SubmitAchievement(17);
    EXPECT_TRUE(m.unlocked("Iwanttobeunique"));
    // Larger than 32 bits can hold, so a score cut short on its way to the board would show.
    gps->SubmitLeaderboard(5'000'000'000);
    EXPECT_EQ(m.gameServices().bestScore("HighScore"), 5'000'000'000);
}

// Starts from an empty list on each call, so a size of 1 means that one fault was found this time,
// with nothing left from earlier checks.
std::vector<std::string> problemsOf(const Component& c) {
    std::vector<std::string> problems;
    c.checkLoaded(problems);
    return problems;
}

TEST(AchievementsLevelData, ListsOfTheWrongLengthOrOtherGoalsAreLoadProblems) {
    ServiceWorld m;
    ListScreen s(m.world);
    EXPECT_TRUE(problemsOf(*s.list).empty());
    // Each fault is put right before the next is made, so each check sees one problem at a time.
    s.list->rewards.pop_back();
    EXPECT_EQ(problemsOf(*s.list).size(), 1u);
    // The length is right again. The new value of 5 raises no problem, though the entry held 180
    // before.
    s.list->rewards.push_back(5);
    s.list->goals[17] = 100;
    EXPECT_EQ(problemsOf(*s.list).size(), 1u);
    s.list->goals[17] = 200;
    // A list of the right length with an empty slot is a problem as well.
    s.list->anims[4] = nullptr;
    EXPECT_EQ(problemsOf(*s.list).size(), 1u);

    auto* badge = m.world.createObject("Badge")->addComponent<AchievementBtn>();
    badge->textGO = &badge->object();
    badge->text = m.world.createObject("Count")->addComponent<Text>();
    EXPECT_TRUE(problemsOf(*badge).empty());
    // The badge's goals were never filled in here, so it brings a full list of its own.
    badge->goals.pop_back();
    EXPECT_EQ(problemsOf(*badge).size(), 1u);

    auto* bg = m.world.createObject("Backdrop")->addComponent<BgSelectorAchiev>();
    for (int n = 0; n < 6; ++n) {
        bg->lvls01.push_back(m.world.createObject("A" + std::to_string(n)));
        bg->lvls02.push_back(m.world.createObject("B" + std::to_string(n)));
    }
    EXPECT_TRUE(problemsOf(*bg).empty());
    bg->lvls02.pop_back();
    EXPECT_EQ(problemsOf(*bg).size(), 1u);
}

// shown is the index of the one theme expected to be visible, in both layers.
struct BackdropCase {
    bool firstStart;
    int lvl;
    int shown;
};

class BgSelectorAchievTest : public ::testing::TestWithParam<BackdropCase> {};

TEST_P(BgSelectorAchievTest, ShowsBothLayersOfOneTheme) {
    const BackdropCase c = GetParam();
    ServiceWorld m;
    m.prefs.setInt(PrefKeys::Lvl, c.lvl);
    if (c.firstStart) {
        // When it is not a first start the key is left unset, not written as 0.
        m.prefs.setInt(PrefKeys::FirstStart, 1);
    }
    m.world.createObject("Curtain")->addComponent<Fader>();
    auto* bg = m.world.createObject("Backdrop")->addComponent<BgSelectorAchiev>();
    for (int n = 0; n < 6; ++n) {
        for (auto* layers : {&bg->lvls01, &bg->lvls02}) {
            WorldObject* layer = m.world.createObject("Layer" + std::to_string(n));
            // All layers start hidden, so the visible pair was switched on by the component.
            layer->setActive(false);
            layers->push_back(layer);
        }
    }
    m.frames(1);
    EXPECT_EQ(bg->posNum, c.shown);
    for (size_t n = 0; n < 6; ++n) {
        EXPECT_EQ(bg->lvls01[n]->activeSelf(), n == static_cast<size_t>(c.shown)) << n;
        EXPECT_EQ(bg->lvls02[n]->activeSelf(), n == static_cast<size_t>(c.shown)) << n;
    }
}

// With FirstStart set, Lvl picks the theme directly, and 9 is held at 5, the last of the six.
// Without it, Lvl 4 shows theme 2.
INSTANTIATE_TEST_SUITE_P(Table, BgSelectorAchievTest,
                         ::testing::Values(BackdropCase{true, 4, 4}, BackdropCase{false, 4, 2},
                                           BackdropCase{true, 0, 0}, BackdropCase{true, 9, 5}),
                         [](const testing::TestParamInfo<BackdropCase>& info) {
                             // Test names must be unique, and two cases share lvl 4, so the prefix
                             // tells them apart.
                             return std::string(info.param.firstStart ? "firstStart_" : "") + "lvl" +
                                    std::to_string(info.param.lvl);
                         });

} // namespace
} // namespace updraft::test
