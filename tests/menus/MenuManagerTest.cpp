/*
 * Checks the menu's main behaviour on the miniature screen: the back key, which buttons each panel
 * blocks, consent, resetting, quitting, the score line, the tutorial button and the diamonds paid
 * for a video. Tests write the saved values, call start(), act through the menu's or the ads
 * manager's own methods, and run frames to let delayed effects happen. Results are read from scene
 * paths, the preference store, the list of screen loads and the calls recorded by the host. The
 * back key cases form a table of functions run before and after the key.
 */
#include "menus/MenuScreenWorld.h"

#include <gtest/gtest.h>

namespace updraft::test {
namespace {

using W = MenuScreenWorld;

// One row of the back key's table: what is open before the key, and what must hold after it.
struct BackCase {
    const char* name;
    // Runs on the started menu, before the key; lambdas without captures convert to this pointer
    // type.
    void (*open)(W&);
    void (*check)(W&);
};

// A real function for the row that opens nothing, so the test can call open without a null check.
void nothing(W&) {}

// The test stores level 1 and style 3 before each row, and the two browsing rows expect to return
// to exactly these.
const BackCase kBackCases[] = {
    {"BareMenuOpensTheExitDialog", nothing,
     [](W& w) {
         EXPECT_TRUE(w.menu().exitMenuOn);
         EXPECT_TRUE(w.shown("/Menu/ExitDialog"));
         EXPECT_EQ(w.allInteractable(), std::vector<bool>(W::kBtns, false));
     }},
    {"ExitDialogCloses", [](W& w) { w.menu().ExitMenuOn(); },
     [](W& w) {
         EXPECT_FALSE(w.menu().exitMenuOn);
         EXPECT_FALSE(w.shown("/Menu/ExitDialog"));
         EXPECT_EQ(w.allInteractable(), std::vector<bool>(W::kBtns, true));
     }},
    {"ExitDialogClosesOverTheSettings",
     [](W& w) {
         w.menu().OnSettingsBtnClick();
         // Opened on top of the settings: the key must take away the dialog and leave the panel
         // below it open.
         w.menu().ExitMenuOn();
     },
     [](W& w) {
         EXPECT_FALSE(w.shown("/Menu/ExitDialog"));
         EXPECT_TRUE(w.shown("/Menu/SettingsPanel"));
     }},
    {"UpgradesClose", [](W& w) { w.menu().OnPerfBtnsClick(); },
     [](W& w) {
         EXPECT_FALSE(w.menu().perfBtnsOn);
         EXPECT_FALSE(w.shown("/Menu/UpgradePanel"));
         EXPECT_TRUE(w.shown("/Menu/Gps"));
     }},
    {"SettingsClose", [](W& w) { w.menu().OnSettingsBtnClick(); },
     [](W& w) {
         EXPECT_FALSE(w.menu().settingsOn);
         EXPECT_FALSE(w.shown("/Menu/SettingsPanel"));
         EXPECT_EQ(w.allInteractable(), std::vector<bool>(W::kBtns, true));
     }},
    {"LevelPanelClosesBackAtTheStoredLevel",
     [](W& w) {
         w.menu().OnLvlsBtnClick();
         w.selector().RightLvl();
         w.selector().RightLvl();
     },
     [](W& w) {
         EXPECT_FALSE(w.menu().lvlSelBtnsOn);
         EXPECT_FALSE(w.shown("/Menu/LevelPanel"));
         EXPECT_TRUE(w.shown("/Menu/Main"));
         // Two steps from the stored level 1 had reached 3; closing with the key drops them.
         EXPECT_EQ(w.selector().posNum, 1);
     }},
    {"StylePanelClosesDroppingTheBrowsedStyle",
     [](W& w) {
         w.menu().OnStyleBtnClick();
         // Moves from the stored style 3 to 4, which the check then expects to be undone.
         w.shop().Right();
     },
     [](W& w) {
         EXPECT_FALSE(w.menu().ballonSelBtnsOn);
         EXPECT_FALSE(w.shown("/Menu/StylePanel"));
         EXPECT_TRUE(w.shown("/Menu/Main"));
         EXPECT_EQ(w.shop().posNum, 3);
     }},
    {"ResetDialogClosesAndUnblocks", [](W& w) { w.menu().ResetMenuSwitch(true); },
     [](W& w) {
         EXPECT_FALSE(w.menu().otherMenuOn);
         EXPECT_FALSE(w.shown("/Menu/ResetDialog"));
         EXPECT_EQ(w.allInteractable(), std::vector<bool>(W::kBtns, true));
     }},
    {"ConsentDialogStaysWithTheButtonsBlocked", [](W&) { AdsManager::instance->ShowAdsSettings(); },
     [](W& w) {
         // The key must not stand in for a choice, so the dialog and the block on the buttons both
         // remain.
         EXPECT_TRUE(w.menu().otherMenuOn);
         EXPECT_TRUE(w.shown("/Menu/Consent"));
         EXPECT_EQ(w.allInteractable(), std::vector<bool>(W::kBtns, false));
     }},
    {"TwoPanelsOpenChangeNothing",
     [](W& w) {
         w.menu().OnSettingsBtnClick();
         w.menu().OnPerfBtnsClick();
     },
     [](W& w) {
         EXPECT_TRUE(w.shown("/Menu/SettingsPanel"));
         EXPECT_TRUE(w.shown("/Menu/UpgradePanel"));
         // With two panels open the key closes neither, and it must not fall through to the exit
         // dialog either.
         EXPECT_FALSE(w.menu().exitMenuOn);
     }},
};

class MenuBackKey : public ::testing::TestWithParam<BackCase> {};

TEST_P(MenuBackKey, ActsByTheFirstMatchingRow) {
    W w;
    w.prefs.setInt(PrefKeys::Lvl, 1);
    w.prefs.setInt(PrefKeys::Style, 3);
    w.start();
    GetParam().open(w);
    // Lets the opened state pass through a whole frame, so the key arrives in a later frame than
    // the opening.
    w.frames(1);
    w.back();
    GetParam().check(w);
}

INSTANTIATE_TEST_SUITE_P(Table, MenuBackKey, ::testing::ValuesIn(kBackCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MenuManager, EachPanelBlocksTheEntriesButTheOneThatClosesIt) {
    W w;
    w.start();
    w.menu().OnSettingsBtnClick();
    // The values follow the Btn order. Settings stays usable because the same button closes its
    // panel, and the last three entries are not blocked. The extra parentheses keep the macro from
    // splitting the list at its commas.
    EXPECT_EQ(w.allInteractable(), (std::vector<bool>{false, false, false, false, true, true, true, true}));
    w.menu().OnSettingsBtnClick();
    EXPECT_EQ(w.allInteractable(), std::vector<bool>(W::kBtns, true));

    w.menu().OnPerfBtnsClick();
    // Here Upgrades is the button left usable and Settings is blocked.
    EXPECT_EQ(w.allInteractable(), (std::vector<bool>{false, false, false, true, false, true, true, true}));
    EXPECT_FALSE(w.shown("/Menu/Gps"));
    w.menu().OnPerfBtnsClick();
    EXPECT_EQ(w.allInteractable(), std::vector<bool>(W::kBtns, true));
    EXPECT_TRUE(w.shown("/Menu/Gps"));
}

TEST(MenuManager, ConsentBlocksTheButtonsUntilAChoiceThenOffersThePrivacyPolicy) {
    W w;
    // No consent is recorded beforehand, so the ads manager has to ask for it.
    w.start(false);
    w.frames(1);
    EXPECT_TRUE(w.shown("/Menu/Consent"));
    EXPECT_TRUE(w.menu().otherMenuOn);
    EXPECT_EQ(w.allInteractable(), std::vector<bool>(W::kBtns, false));

    // A refusal is a choice too: it ends the block just as agreement would.
    AdsManager::instance->SetPesonalizedAds(false);
    EXPECT_FALSE(w.shown("/Menu/Consent"));
    EXPECT_FALSE(w.menu().otherMenuOn);
    EXPECT_EQ(w.allInteractable(), std::vector<bool>(W::kBtns, true));
    EXPECT_TRUE(w.shown("/Menu/PrivacyDialog"));

    // False closes the dialog without opening the page; true, below, hands the address to the
    // host.
    w.menu().PrivacyPolicyMenu(false);
    EXPECT_FALSE(w.shown("/Menu/PrivacyDialog"));
    EXPECT_TRUE(w.host->openedUrls().empty());
    w.menu().PrivacyPolicyMenu(true);
    EXPECT_EQ(w.host->openedUrls(), std::vector<std::string>{MenuManager::kPrivacyUrl});
}

TEST(MenuManager, ResetZeroesTheProgressKeysKeepsTheRestAndReloadsTheMenu) {
    W w;
    for (int level = 0; level < 6; ++level) {
        w.prefs.setInt(PrefKeys::starsLvl(level), 5);
    }
    const char* zeroed[] = {PrefKeys::Lvl,
                            PrefKeys::Engine,
                            PrefKeys::EngineLvl,
                            PrefKeys::CompanionRecoverTime,
                            PrefKeys::ThornsEndurance,
                            PrefKeys::ShieldTime,
                            PrefKeys::HSBeaten,
                            PrefKeys::AdsPoints};
    for (const char* key : zeroed) {
        // Any value but 0 would do; it makes a skipped key show up as 3 after the reset.
        w.prefs.setInt(key, 3);
    }
    w.prefs.setFloat(PrefKeys::Highscore, 420.0f);
    const char* kept[] = {PrefKeys::Coins, PrefKeys::Style, PrefKeys::AchievedLevel, PrefKeys::DoubleGems,
                          PrefKeys::Music, PrefKeys::Sound, PrefKeys::FirstStart};
    for (const char* key : kept) {
        w.prefs.setInt(key, 1);
    }
    w.prefs.setInt(PrefKeys::styleOwn(4), 1);
    w.prefs.setInt(PrefKeys::achievementCounter(3), 7);
    w.start();

    w.menu().OnSettingsBtnClick();
    w.menu().ResetMenuSwitch(true);
    EXPECT_FALSE(w.shown("/Menu/SettingsPanel"));
    EXPECT_TRUE(w.shown("/Menu/ResetDialog"));
    w.menu().ResetSavedData(true);
    // The reload does not follow at once, so the test waits a little over a second.
    w.seconds(1.05f);

    // One load from start() and one from the reset.
    EXPECT_EQ(w.loads, (std::vector<int>{1, 1}));
    for (int level = 0; level < 6; ++level) {
        // The default of -1 tells a stored 0 from a deleted key: the reset must write zeros, not
        // remove the entries.
        EXPECT_EQ(w.prefs.getInt(PrefKeys::starsLvl(level), -1), 0);
    }
    for (const char* key : zeroed) {
        EXPECT_EQ(w.prefs.getInt(key, -1), 0) << key;
    }
    EXPECT_TRUE(w.prefs.hasKey(PrefKeys::Highscore));
    EXPECT_EQ(w.prefs.getFloat(PrefKeys::Highscore, -1.0f), 0.0f);
    for (const char* key : kept) {
        EXPECT_EQ(w.prefs.getInt(key), 1) << key;
    }
    EXPECT_EQ(w.prefs.getInt(PrefKeys::styleOwn(4)), 1);
    EXPECT_EQ(w.prefs.getInt(PrefKeys::achievementCounter(3)), 7);

    // From here on the checks look at the newly loaded menu, which must show the cleared best
    // score and the coins that were kept.
    w.frames(1);
    EXPECT_EQ(w.text("/Menu/Best"), "0 m");
    EXPECT_EQ(w.text("/Menu/Coins"), "1");
    w.menu().OnLvlsBtnClick();
    w.selector().RightLvl();
    // Level 1 is locked again because the reset took away the five stars of level 0.
    EXPECT_FALSE(w.selector().okBtn->interactable);
}

TEST(MenuManager, ResetDialogsNoButtonOnlyClosesIt) {
    W w;
    w.prefs.setInt(PrefKeys::EngineLvl, 4);
    w.start();
    w.menu().ResetMenuSwitch(true);
    w.menu().ResetSavedData(false);
    // Longer than the 1.05 seconds after which the test above sees its reload, so an unwanted
    // reload would be noticed.
    w.seconds(1.1f);
    EXPECT_FALSE(w.shown("/Menu/ResetDialog"));
    EXPECT_EQ(w.allInteractable(), std::vector<bool>(W::kBtns, true));
    EXPECT_EQ(w.loads, std::vector<int>{1});
    EXPECT_EQ(w.prefs.getInt(PrefKeys::EngineLvl), 4);
}

TEST(MenuManager, QuitCoversTheScreenAfterASecondThenGoesToTheBackgroundAndQuits) {
    W w;
    w.prefs.setInt(PrefKeys::Lvl, 3);
    w.start();
    w.menu().OnExitYesBtnClick();
    // At 60 frames a second the cover is due on frame 60, so frame 59 must still be without it.
    w.frames(59);
    EXPECT_FALSE(w.shown("/Menu/OffScreen"));
    w.frames(1);
    EXPECT_TRUE(w.shown("/Menu/OffScreen"));
    // The cover takes the colour of the stored level, 3.
    EXPECT_EQ(w.world.find("/Menu/OffScreen")->getComponent<Image>()->color, w.menu().colors[3]);
    EXPECT_TRUE(w.host->calls.empty());
    // The app ends a tenth of a second after the cover: five frames pass with no call, and the
    // sixth makes both, background before quit.
    w.frames(5);
    EXPECT_TRUE(w.host->calls.empty());
    w.frames(1);
    EXPECT_EQ(w.host->calls, (std::vector<std::string>{"background", "quit"}));
}

struct ScoreCase {
    float stored;
    const char* shown;
};

class MenuBestScore : public ::testing::TestWithParam<ScoreCase> {};

// The 2.5 row fixes how halves are rounded: away from zero to 3, where rounding to the even number
// would give 2.
TEST_P(MenuBestScore, IsRoundedToAWholeNumberOfMetres) {
    W w;
    w.prefs.setFloat(PrefKeys::Highscore, GetParam().stored);
    w.prefs.setInt(PrefKeys::Coins, 1234);
    w.start();
    EXPECT_EQ(w.text("/Menu/Best"), GetParam().shown);
    EXPECT_EQ(w.text("/Menu/Coins"), "1234");
}

INSTANTIATE_TEST_SUITE_P(Table, MenuBestScore,
                         ::testing::Values(ScoreCase{0.0f, "0 m"}, ScoreCase{124.0f, "124 m"},
                                           ScoreCase{99.4f, "99 m"}, ScoreCase{2.5f, "3 m"}));

TEST(MenuManager, TutorialButtonIsHiddenWhileThereIsNoTutorialScreen) {
    for (bool tutorial : {true, false}) {
        W w;
        // Set before start(), because the menu has settled the button's visibility by the time
        // start() returns. Index 9 is the tutorial screen.
        w.world.setScreenExists([tutorial](int index) { return index != 9 || tutorial; });
        w.start();
        EXPECT_EQ(w.shown("/Menu/Main/Tutorial"), tutorial);
    }
}

// A template that makes an empty object called "Coin".
class CoinTemplate : public Template {
public:
    const std::string& name() const override { return name_; }
    WorldObject* build(World& world, WorldObject* parent) const override {
        return world.createObject("Coin", parent);
    }

private:
    // Kept as a member because name() returns a reference, which must stay valid after the call.
    std::string name_ = "Coin";
};

// Looks at root objects alone, so a coin created under a parent would not be counted.
int coinsMade(const World& world) {
    int n = 0;
    for (const WorldObject* root : world.roots()) {
        n += root->name() == "Coin" ? 1 : 0;
    }
    return n;
}

TEST(MenuManager, AWatchedMenuVideoBringsFiftyDiamondsOneEveryTwentiethOfASecondFromOneSecondOn) {
    W w;
    w.start();
    w.frames(1);
    CoinTemplate coin;
    // The menu keeps a plain pointer, so the template must live through the frames below.
    w.menu().coin = &coin;
    w.menu().startCoinPos = {1.0f, 2.0f, 0.0f};
    // An aborted video must pay nothing, and two seconds is well past the time the first diamond
    // would come. The reward set here still holds for the second showing.
    w.ads->setMode(AdsMode::Abort);
    AdsManager::instance->SetReward(1);
    AdsManager::instance->ShowRewarded();
    w.seconds(2.0f);
    EXPECT_EQ(coinsMade(w.world), 0);

    w.ads->setMode(AdsMode::Complete);
    AdsManager::instance->ShowRewarded();
    // The outcome arrives at the start of the next frame.
    w.frames(59);
    EXPECT_EQ(coinsMade(w.world), 0);
    w.frames(1);
    EXPECT_EQ(coinsMade(w.world), 1);
    // New roots are added at the end, so the last one is the diamond just made.
    EXPECT_EQ(w.world.roots().back()->position(), w.menu().startCoinPos);
    // 2.45 seconds are 147 frames, which at three frames per diamond gives 49 more after the
    // first, 50 in all. The further second shows that the stream has ended.
    w.seconds(2.45f);
    EXPECT_EQ(coinsMade(w.world), 50);
    w.seconds(1.0f);
    EXPECT_EQ(coinsMade(w.world), 50);
}

} // namespace
} // namespace updraft::test
