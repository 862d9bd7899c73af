/*
 * Checks small menu components, mainly by running them in a world built object by object on
 * ServiceWorld and then reading saved preferences, the headless host or the objects' own flags.
 * Preferences and pointers are set first, a frame lets the components start, and only then are
 * handlers called or time passed. Time advances in frames of 1/60 s, which lets a test pin a
 * change to a single frame. The developer panel suite runs with developer mode on and off and
 * derives its expectations from that flag.
 */
#include "game/menus/MenuManager.h"
#include "game/menus/MenuNonStaticBgPosX.h"
#include "game/menus/MoreBtn.h"
#include "game/menus/Testing.h"
#include "game/menus/UIGemMenu.h"
#include "game/run/Fader.h"
#include "game/run/LvlLoader.h"
#include "game/run/PrefKeys.h"
#include "game/services/RateEventsIncreaser.h"
#include "platform/core/DeveloperMode.h"
#include "platform/media/Text.h"
#include "tests/menus/ServiceWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace updraft::test {
namespace {

// The cases sit on both sides of each limit: 200 still waits 0.05 s but 201 waits 0.01 s, while
// 400 already waits 0.005 s and 800 waits nothing.
TEST(UIGemMenu, TheStepDelayShortensAtTwoHundredFourHundredAndEightHundred) {
    const std::vector<std::pair<int, float>> cases{{1, 0.05f},    {200, 0.05f},  {201, 0.01f}, {399, 0.01f},
                                                   {400, 0.005f}, {799, 0.005f}, {800, 0.0f},  {5000, 0.0f}};
    for (const auto& [f, delay] : cases) {
        EXPECT_FLOAT_EQ(UIGemMenu::StepDelay(f), delay) << f;
    }
}

class UIGemMenuTest : public ::testing::Test {
protected:
    // The payout starts on the menu's first frame.
    void open(int waiting, int coins) {
        m.prefs.setInt(PrefKeys::DoubleGems, waiting);
        m.prefs.setInt(PrefKeys::Coins, coins);
        // Switched off, the menu only shows the new total of diamonds, which these tests read from the
        // payout.
        m.world.createObject("Menu")->addComponent<MenuManager>()->setEnabled(false);
        payout = m.world.createObject("Diamonds")->addComponent<UIGemMenu>();
        payout->text = m.world.createObject("Total", &payout->object())->addComponent<Text>();
        // The label is seeded with the stored coins, so a total that has not moved yet reads as
        // the old amount.
        payout->text->text = std::to_string(coins);
        m.frames(1);
    }
    std::string shown() const { return payout->text->text; }

    ServiceWorld m;
    UIGemMenu* payout = nullptr;
};

TEST_F(UIGemMenuTest, TwentyFiveCountsTwoStepsAfterTheWaitThenStoresTheWholeAmount) {
    // 25 gives two steps of ten and leaves 5. The label goes 100, 110, 120, while the last step
    // stores 100 + 25 = 125, so the label ends 5 below the stored total here.
    open(25, 100);
    m.seconds(1.5f);
    EXPECT_EQ(shown(), "100");
    m.frames(3);
    EXPECT_EQ(shown(), "110") << "the first step 0.05 s after the wait";
    m.frames(3);
    EXPECT_EQ(shown(), "120");
    EXPECT_EQ(m.prefs.getInt(PrefKeys::Coins), 125) << "stored with the last step";
    EXPECT_EQ(m.prefs.getInt(PrefKeys::DoubleGems), 0);
}

TEST_F(UIGemMenuTest, ARemainderBelowTenMakesNoStepAndIsStoredAfterTheWait) {
    open(5, 100);
    // 1.4 s is 84 frames, still inside the wait of 90; the 12 frames that follow pass its end.
    m.seconds(1.4f);
    EXPECT_EQ(m.prefs.getInt(PrefKeys::Coins), 100);
    m.seconds(0.2f);
    EXPECT_EQ(m.prefs.getInt(PrefKeys::Coins), 105);
    EXPECT_EQ(m.prefs.getInt(PrefKeys::DoubleGems), 0);
    EXPECT_EQ(payout->g, 0);
}

TEST_F(UIGemMenuTest, AThousandStepsOncePerFrame) {
    // From 800 upwards there is no delay, so each frame makes one step of ten: 10 frames bring g
    // to 100 and 90 more finish the 100 steps.
    open(1000, 0);
    m.seconds(1.5f);
    m.frames(10);
    EXPECT_EQ(payout->g, 100);
    EXPECT_EQ(shown(), "100");
    m.frames(90);
    EXPECT_EQ(m.prefs.getInt(PrefKeys::Coins), 1000);
}

TEST_F(UIGemMenuTest, LeavingDuringTheCountKeepsEverythingWaiting) {
    open(3000, 40);
    // Of these 120 frames the wait takes 90, so only about 30 of the 300 steps are done when the
    // object is destroyed. Neither preference is written before the last step, so a later visit
    // finds all 3000 still waiting.
    m.seconds(2.0f);
    ASSERT_GT(payout->g, 0);
    m.world.destroy(&payout->object());
    m.frames(60);
    EXPECT_EQ(m.prefs.getInt(PrefKeys::Coins), 40);
    EXPECT_EQ(m.prefs.getInt(PrefKeys::DoubleGems), 3000);
}

TEST_F(UIGemMenuTest, NothingWaitingStartsNoPayout) {
    open(0, 40);
    m.seconds(3.0f);
    EXPECT_EQ(shown(), "40");
    EXPECT_EQ(m.prefs.getInt(PrefKeys::Coins), 40);
}

class MoreBtnTest : public ::testing::Test {
protected:
    MoreBtnTest() {
        more = m.world.createObject("More")->addComponent<MoreBtn>();
        more->btns = m.world.createObject("Links", &more->object());
        // Hidden before the button's first frame, so that the group and `on` agree when the first
        // tap flips them.
        more->btns->setActive(false);
        m.frames(1);
    }
    ServiceWorld m;
    MoreBtn* more = nullptr;
};

TEST_F(MoreBtnTest, TheButtonTogglesTheGroupAndALinkOpensItsPageAndFoldsIt) {
    more->BtnsOn();
    EXPECT_TRUE(more->on);
    EXPECT_TRUE(more->btns->activeSelf());
    more->OpenSite("https://updraft.example/news");
    EXPECT_EQ(m.host->openedUrls(), std::vector<std::string>{"https://updraft.example/news"});
    EXPECT_FALSE(more->on);
    EXPECT_FALSE(more->btns->activeSelf());
    // The group is folded at this point, so the toggle inside OpenSite unfolds it even though the
    // address is refused.
    more->OpenSite("file:///etc/passwd");
    EXPECT_EQ(m.host->openedUrls().size(), 1u) << "only web pages are opened";
    EXPECT_TRUE(more->on) << "the group toggles whether or not the page opened";
}

TEST_F(MoreBtnTest, TheBackKeyAndLeavingCloseTheGroup) {
    more->BtnsOn();
    m.back();
    EXPECT_FALSE(more->on);
    EXPECT_FALSE(more->btns->activeSelf());
    m.back();
    EXPECT_FALSE(more->on) << "back closes, it never opens";
    more->BtnsOn();
    // activeSelf reads the group's own flag, so the check below shows that the group itself was
    // folded and is not merely hidden along with its parent.
    more->object().setActive(false);
    EXPECT_FALSE(more->on);
    EXPECT_FALSE(more->btns->activeSelf());
}

TEST(MenuNonStaticBgPosX, FollowsTheOtherPartSidewaysOnly) {
    ServiceWorld m;
    WorldObject* other = m.world.createObject("Static");
    other->setPosition(Vec3{1.5f, 7.0f, 0.0f});
    auto* follower = m.world.createObject("Moving")->addComponent<MenuNonStaticBgPosX>();
    follower->object().setPosition(Vec3{-2.0f, 3.0f, 1.0f});
    follower->staticPart = other;
    m.frames(2);
    // Only x is taken over: -2 becomes 1.5, while y = 3 and z = 1 stay.
    EXPECT_EQ(follower->object().position(), (Vec3{1.5f, 3.0f, 1.0f}));
}

TEST(RateEventsIncreaser, EachStartCountsOneEvent) {
    ServiceWorld m;
    // Read first, so the test does not depend on where the count starts. The first object's three
    // frames add one event in total and the second object adds the other.
    const auto before = m.ratePrompt().events();
    m.world.createObject("Rate")->addComponent<RateEventsIncreaser>();
    m.frames(3);
    m.world.createObject("Rate2")->addComponent<RateEventsIncreaser>();
    m.frames(1);
    EXPECT_EQ(m.ratePrompt().events(), before + 2);
}

// The developer panel on a menu screen: its hidden buttons, the level button's text and a loader.
class TestingPanel : public ::testing::TestWithParam<bool> {
protected:
    TestingPanel() {
        // The flag and the preferences must be in place before the load at the end, because the
        // panel starts in the frame after it.
        DeveloperMode::set(GetParam());
        m.prefs.setInt(PrefKeys::TestLvlNum, 0);
        m.prefs.setInt(PrefKeys::Coins, 7);
        // Kept as the world's builder so that each reload runs it again and points `panel` at the
        // new object; a copy of the pointer taken before a reload would be stale.
        m.build = [this](World& w, int) {
            w.createObject("Loader")->addComponent<LvlLoader>();
            w.createObject("Curtain")->addComponent<Fader>();
            panel = w.createObject("Panel")->addComponent<Testing>();
            for (int n = 0; n < 3; ++n) {
                WorldObject* btn = w.createObject("Btn" + std::to_string(n), &panel->object());
                // Without the flag even a button the level data left showing is hidden.
                btn->setActive(n == 2 && !GetParam());
                panel->btns.push_back(btn);
            }
            panel->lvlBtnText = w.createObject("LvlText", &panel->object())->addComponent<Text>();
        };
        m.load(1);
        m.frames(1);
    }
    // Developer mode is static and outlives the fixture, so it is switched off for the tests that
    // run next.
    ~TestingPanel() override { DeveloperMode::set(false); }

    bool anyShown() const {
        for (WorldObject* btn : panel->btns) {
            if (btn->activeSelf()) {
                return true;
            }
        }
        return false;
    }
    // Used next to anyShown because a partly opened panel is wrong in both modes: a developer must
    // see all buttons, a player none.
    bool allShown() const {
        for (WorldObject* btn : panel->btns) {
            if (!btn->activeSelf()) {
                return false;
            }
        }
        return true;
    }

    ServiceWorld m;
    Testing* panel = nullptr;
};

TEST_P(TestingPanel, SevenTapsOpenThePanelOnlyForADeveloper) {
    const bool developer = GetParam();
    EXPECT_FALSE(anyShown()) << "hidden from the start";
    for (int tap = 1; tap <= 6; ++tap) {
        panel->TurnOnTesting();
    }
    EXPECT_FALSE(anyShown());
    panel->TurnOnTesting();
    EXPECT_EQ(allShown(), developer);
    EXPECT_EQ(anyShown(), developer);
    // A player's taps are not even counted, so the counter stays at 0.
    EXPECT_EQ(panel->testingCount, developer ? 7 : 0);
}

TEST_P(TestingPanel, TheButtonsActOnlyForADeveloper) {
    const bool developer = GetParam();
    panel->GemPlus();
    EXPECT_EQ(m.prefs.getInt(PrefKeys::Coins), developer ? 1007 : 7);
    EXPECT_EQ(m.prefs.getInt(PrefKeys::HSBeaten), developer ? 100 : 0);
    EXPECT_EQ(m.prefs.getInt(PrefKeys::AdsPoints), developer ? 100 : 0);
    panel->GemZero();
    // GemZero removes the key instead of storing 0, which getInt alone could not tell apart.
    EXPECT_EQ(m.prefs.hasKey(PrefKeys::Coins), !developer);
}

TEST_P(TestingPanel, SixLevelStepsComeBackToTheFirstLevelWithNoStars) {
    const bool developer = GetParam();
    std::vector<int> stars;
    for (int step = 1; step <= 6; ++step) {
        // `panel` is read anew in each round, since the reload of the round before replaced it.
        panel->Lvl();
        m.seconds(1.1f);
        // Sampled halfway, because after six steps the stars are back at 0, just as they would be
        // if the button did nothing.
        if (step == 3) {
            for (int level = 0; level < 6; ++level) {
                stars.push_back(m.prefs.getInt(PrefKeys::starsLvl(level)));
            }
        }
    }
    EXPECT_EQ(m.prefs.getInt(PrefKeys::TestLvlNum), 0);
    for (int level = 0; level < 6; ++level) {
        EXPECT_EQ(m.prefs.getInt(PrefKeys::starsLvl(level)), 0) << level;
    }
    if (developer) {
        EXPECT_EQ(stars, (std::vector<int>{5, 5, 5, 0, 0, 0})) << "after three steps levels 1 to 3 are done";
        // One load comes from the fixture and six from the steps. The stored level number counts
        // from 0 and the label from 1, hence "Lvl: 1" for 0.
        EXPECT_EQ(m.loads, (std::vector<int>{1, 1, 1, 1, 1, 1, 1})) << "each step reloads the menu";
        EXPECT_EQ(panel->lvlBtnText->text, "Lvl: 1");
    } else {
        EXPECT_EQ(stars, (std::vector<int>(6, 0)));
        EXPECT_EQ(m.loads, std::vector<int>{1});
    }
}

INSTANTIATE_TEST_SUITE_P(DeveloperOrNot, TestingPanel, ::testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "developer" : "player");
                         });

} // namespace
} // namespace updraft::test
