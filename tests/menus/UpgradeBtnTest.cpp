/*
 * Buys upgrade levels on a complete menu screen and checks the stored level, the coins and what
 * the button displays. Each test stores levels and coins first, then opens the panel and runs one
 * frame, since the buttons take up their state there. Buttons are addressed by an index that also
 * selects their preference key in kUpgradeKeys, so the same checks can run for each of the four.
 */
#include "menus/MenuScreenWorld.h"

#include <gtest/gtest.h>

namespace updraft::test {
namespace {

using W = MenuScreenWorld;

// The menu with the upgrades panel open and its buttons past their first frame.
void openUpgrades(W& w) {
    w.start();
    w.menu().OnPerfBtnsClick();
    w.frames(1);
}

int filledPips(const UpgradeBtn& b) {
    int n = 0;
    for (const Image* pip : b.lvls) {
        // Pips are told apart by sprite name, so the count follows what is drawn and not the
        // stored level.
        n += pip->sprite.name() == "pip-full" ? 1 : 0;
    }
    return n;
}

class UpgradeKeys : public ::testing::TestWithParam<int> {};

// The fixture's prices: level n + 1 costs n + 1 diamonds.
TEST_P(UpgradeKeys, BuyingWithExactlyThePriceSucceedsAndOneShortChangesNothing) {
    W w;
    const char* key = W::kUpgradeKeys[GetParam()];
    w.prefs.setInt(PrefKeys::Coins, 1);
    openUpgrades(w);
    UpgradeBtn& b = w.upgrade(GetParam());
    EXPECT_EQ(b.priceText->text, "1");
    EXPECT_TRUE(b.onLock->activeSelf());
    b.LvlUp();
    EXPECT_EQ(w.prefs.getInt(key), 1);
    EXPECT_EQ(w.prefs.getInt(PrefKeys::Coins), 0);
    EXPECT_EQ(w.text("/Menu/Coins"), "0");
    EXPECT_EQ(filledPips(b), 1);
    EXPECT_EQ(b.priceText->text, "2");
    EXPECT_FALSE(b.onLock->activeSelf());
    EXPECT_TRUE(b.onUnlock->activeSelf());
    // Not each button needs an effect, so a null one is accepted.
    EXPECT_TRUE(b.buyVfx == nullptr || b.buyVfx->isPlaying());
    for (int achievement : {13, 14, 15}) {
        EXPECT_EQ(w.prefs.getInt(PrefKeys::achievementCounter(achievement)), 1) << achievement;
    }

    // The level now costs 2 and no coins are left, so the level, its preference and the
    // achievement count must stay as they were.
    b.LvlUp();
    EXPECT_EQ(w.prefs.getInt(key), 1);
    EXPECT_EQ(b.currentLvlOfUpgradedValue, 1);
    EXPECT_EQ(w.prefs.getInt(PrefKeys::achievementCounter(13)), 1);
    w.seconds(0.2f);
    EXPECT_TRUE(w.shown("/Menu/Message"));
    EXPECT_EQ(w.text("/Menu/Message/Line"), "You don't have enough diamonds!!!");
}

TEST_P(UpgradeKeys, TheEighthLevelIsFull) {
    W w;
    const char* key = W::kUpgradeKeys[GetParam()];
    w.prefs.setInt(key, 7);
    w.prefs.setInt(PrefKeys::Coins, 100);
    openUpgrades(w);
    UpgradeBtn& b = w.upgrade(GetParam());
    EXPECT_EQ(b.priceText->text, "8");
    // Level 8 costs 8, which takes 100 coins down to 92.
    b.LvlUp();
    EXPECT_EQ(w.prefs.getInt(key), 8);
    EXPECT_EQ(w.prefs.getInt(PrefKeys::Coins), 92);
    EXPECT_EQ(filledPips(b), 8);
    EXPECT_EQ(b.priceText->text, "Full");
    EXPECT_EQ(b.price, 0);
    EXPECT_FALSE(b.object().getComponent<Button>()->interactable);
    // Calling the handler directly bypasses the disabled button. At the full level it must return
    // without charging and, unlike a purchase that is too dear, without a message.
    b.LvlUp();
    EXPECT_EQ(w.prefs.getInt(key), 8);
    EXPECT_EQ(w.prefs.getInt(PrefKeys::Coins), 92);
    w.seconds(0.2f);
    EXPECT_FALSE(w.shown("/Menu/Message"));
}

INSTANTIATE_TEST_SUITE_P(EveryQuality, UpgradeKeys, ::testing::Values(0, 1, 2, 3),
                         [](const testing::TestParamInfo<int>& info) {
                             return "quality" + std::to_string(info.param);
                         });

TEST(UpgradeBtn, ValueTextsFollowTheLevelAndTheEngineShowsNone) {
    struct Case {
        int button;
        int level;
        const char* text;
    };
    // Going from level 7 to 8 lengthens button 1's time by 5 s, while button 3's time shrinks from
    // 30 s at level 5 to 15 s at level 8. Level 0 reads "Unlock" on all three buttons that show a
    // value.
    for (Case c :
         {Case{1, 0, "Unlock"}, Case{1, 7, "45s"}, Case{1, 8, "50s"}, Case{2, 0, "Unlock"}, Case{2, 3, "3x"},
          Case{3, 0, "Unlock"}, Case{3, 5, "30s"}, Case{3, 8, "15s"}, Case{0, 4, "engine"}}) {
        W w;
        w.prefs.setInt(W::kUpgradeKeys[c.button], c.level);
        w.start();
        // A marker written before the panel opens: buttons with a value replace it, and button 0
        // must leave it alone.
        w.upgrade(c.button).timeText->text = "engine";
        w.menu().OnPerfBtnsClick();
        w.frames(1);
        EXPECT_EQ(w.upgrade(c.button).timeText->text, c.text) << c.button << " " << c.level;
        EXPECT_EQ(filledPips(w.upgrade(c.button)), c.level);
    }
}

TEST(UpgradeBtn, AStoredLevelOutsideZeroToEightReadsTheNearest) {
    // 12 is read as 8 and shows "Full"; -2 is read as 0 and asks the first price, 1.
    for (auto [stored, level] : {std::pair{12, 8}, std::pair{-2, 0}}) {
        W w;
        w.prefs.setInt(PrefKeys::ShieldTime, stored);
        openUpgrades(w);
        EXPECT_EQ(w.upgrade(1).currentLvlOfUpgradedValue, level);
        EXPECT_EQ(w.upgrade(1).priceText->text, level == 8 ? "Full" : "1");
    }
}

TEST(UpgradeBtn, TheFirstEngineLevelShowsTheEnginePartsOnTheStylesAtOnce) {
    W w;
    w.prefs.setInt(PrefKeys::Coins, 1);
    openUpgrades(w);
    EXPECT_FALSE(w.shop().engines[0]->activeSelf());
    // No frame runs between the purchase and the checks, so the shop's engine parts have to be
    // switched on within this call.
    w.upgrade(0).LvlUp();
    EXPECT_EQ(w.prefs.getInt(PrefKeys::Engine), 1);
    EXPECT_TRUE(w.shop().engines[0]->activeSelf());
    EXPECT_TRUE(w.shop().engines[1]->activeSelf());
}

} // namespace
} // namespace updraft::test
