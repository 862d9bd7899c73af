/*
 * Drives the style shop on a complete menu screen: browsing, buying, confirming, leaving with the
 * back key and watching a video for a point. Preferences are stored before start(), so the screen
 * comes up with them. The tests then call the button handlers directly, run frames where something
 * is delayed or eased, and compare the preferences with what the screen shows. The needs of the
 * styles come from the fixture, so the expected numbers hold only together with it.
 */
#include "menus/MenuScreenWorld.h"

#include <gtest/gtest.h>

namespace updraft::test {
namespace {

using W = MenuScreenWorld;

// The shop opened and browsed from style 0 to `style`.
void browseTo(W& w, int style) {
    w.menu().OnStyleBtnClick();
    // Right moves by one style, so the number of steps equals the style reached only if the shop
    // stands at style 0.
    for (int n = 0; n < style; ++n) {
        w.shop().Right();
    }
}

// One attempt to buy `style`. `counter` is the preference key it is paid from, `have` the amount
// before and `left` the amount after. A refused purchase has `left` equal to `have`, and `message`
// is null where the purchase succeeds because it is not read then.
struct UnlockCase {
    const char* name;
    int style;
    const char* counter;
    int have;
    bool unlocks;
    int left;
    const char* message;
};

class StyleUnlocking : public ::testing::TestWithParam<UnlockCase> {};

// The fixture's needs: style 1 costs 10 diamonds, style 5 two highscores, style 8 three ad points.
TEST_P(StyleUnlocking, SpendsExactlyTheNeedOrSaysWhatIsMissing) {
    const UnlockCase c = GetParam();
    W w;
    w.prefs.setInt(c.counter, c.have);
    w.start();
    browseTo(w, c.style);
    w.shop().PurchaseBtn();
    EXPECT_EQ(w.prefs.getInt(PrefKeys::styleOwn(c.style)), c.unlocks ? 1 : 0);
    EXPECT_EQ(w.prefs.getInt(c.counter), c.left);
    EXPECT_EQ(w.shown("/Menu/StylePanel/Unlock"), !c.unlocks);
    EXPECT_EQ(w.shop().okBtn->interactable, c.unlocks);
    EXPECT_EQ(w.shop().buyVfx->isPlaying(), c.unlocks);
    // Buying makes the style owned and OK usable, but the chosen style stays 0 until it is
    // confirmed.
    EXPECT_EQ(w.prefs.getInt(PrefKeys::Style), 0);
    // The first style, owned from the start, is counted on the screen's first frame.
    EXPECT_EQ(w.prefs.getInt(PrefKeys::achievementCounter(16)), c.unlocks ? 2 : 1);
    // 12 frames, enough to get past the message's delay of a tenth of a second.
    w.seconds(0.2f);
    EXPECT_EQ(w.shown("/Menu/Message"), !c.unlocks);
    if (!c.unlocks) {
        EXPECT_EQ(w.text("/Menu/Message/Line"), c.message);
    }
    EXPECT_EQ(w.text("/Menu/Coins"), std::to_string(w.prefs.getInt(PrefKeys::Coins)));
}

// Each currency is tried one short of the need and at or above it. Having 3 highscores for a need
// of 2 leaves 1, which shows that the need is subtracted and the counter is not simply cleared.
INSTANTIATE_TEST_SUITE_P(
    Table, StyleUnlocking,
    ::testing::Values(
        UnlockCase{"DiamondsExactlyEnough", 1, PrefKeys::Coins, 10, true, 0, nullptr},
        UnlockCase{"DiamondsOneShort", 1, PrefKeys::Coins, 9, false, 9, "You don't have enough Diamonds!!!"},
        UnlockCase{"HighscoresMoreThanEnough", 5, PrefKeys::HSBeaten, 3, true, 1, nullptr},
        UnlockCase{"HighscoresOneShort", 5, PrefKeys::HSBeaten, 1, false, 1, "Beat your Highscore!!!"},
        UnlockCase{"AdPointsExactlyEnough", 8, PrefKeys::AdsPoints, 3, true, 0, nullptr},
        UnlockCase{"AdPointsOneShort", 8, PrefKeys::AdsPoints, 2, false, 2, "Watch ads and earn Points!!!"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PreviewController, ShowsEachStylesConditionAndTheVideoButtonOnlyForAdPointStyles) {
    struct Case {
        int style;
        const char* caption;
        float size;
        const char* value;
        bool video;
    };
    W w;
    w.prefs.setInt(PrefKeys::Coins, 7);
    w.prefs.setInt(PrefKeys::HSBeaten, 1);
    w.prefs.setInt(PrefKeys::AdsPoints, 2);
    w.start();
    // Two distinct sizes, set before browsing, so that each caption reveals which of them it was
    // given.
    w.shop().smallCaptionSize = 48.0f;
    w.shop().priceCaptionSize = 72.0f;
    browseTo(w, 0);
    // The styles must be in rising order because the loop below only steps right. Diamond styles
    // show the bare price, the others show what is held and what is needed: 2 ad points at style 9
    // read "2 / 4".
    for (Case c : {Case{1, "Price", 72.0f, "10", false}, Case{3, "Price", 72.0f, "30", false},
                   Case{4, "Beat Your Highscore", 48.0f, "1 / 1", false},
                   Case{7, "Watch Ads", 48.0f, "2 / 2", true}, Case{9, "Watch Ads", 48.0f, "2 / 4", true}}) {
        while (w.shop().posNum < c.style) {
            w.shop().Right();
        }
        const Text& caption = *w.shop().priceText;
        EXPECT_EQ(caption.text, c.caption) << c.style;
        EXPECT_EQ(caption.size, c.size) << c.style;
        EXPECT_EQ(w.shop().priceValueText->text, c.value) << c.style;
        EXPECT_EQ(w.shown("/Menu/StylePanel/Unlock/Video"), c.video) << c.style;
        EXPECT_FALSE(w.shop().okBtn->interactable);
    }
}

TEST(PreviewController, StyleZeroAndOwnedStylesAreFreeAndLeaveTheVideoButtonAlone) {
    W w;
    w.prefs.setInt(PrefKeys::Coins, 50);
    // More than the 3 points style 8 needs, so charging again for the owned style would show in
    // the counter.
    w.prefs.setInt(PrefKeys::AdsPoints, 9);
    w.prefs.setInt(PrefKeys::styleOwn(8), 1);
    w.start();
    browseTo(w, 0);
    EXPECT_FALSE(w.shown("/Menu/StylePanel/Unlock"));
    EXPECT_TRUE(w.shop().okBtn->interactable);
    w.shop().PurchaseBtn();
    browseTo(w, 7);
    EXPECT_TRUE(w.shown("/Menu/StylePanel/Unlock/Video"));
    w.shop().Right();
    EXPECT_TRUE(w.shop().okBtn->interactable);
    EXPECT_FALSE(w.shown("/Menu/StylePanel/Unlock"));
    w.shop().PurchaseBtn();
    w.seconds(0.3f);
    EXPECT_EQ(w.prefs.getInt(PrefKeys::Coins), 50);
    EXPECT_EQ(w.prefs.getInt(PrefKeys::AdsPoints), 9);
    EXPECT_FALSE(w.shown("/Menu/Message"));
    EXPECT_FALSE(w.shop().buyVfx->isPlaying());
    // The video button's own flag is still on from style 7; it is out of sight only because its
    // parent is hidden.
    EXPECT_TRUE(w.world.find("/Menu/StylePanel/Unlock/Video")->activeSelf());
}

TEST(PreviewController, MessageComesAfterATenthAndStaysForItsFullTimeAfterASecondTap) {
    W w;
    w.start();
    browseTo(w, 1);
    w.shop().PurchaseBtn();
    // A tenth of a second is 6 frames, so after 5 the message is still due.
    w.frames(5);
    EXPECT_FALSE(w.shown("/Menu/Message"));
    w.frames(1);
    EXPECT_TRUE(w.shown("/Menu/Message"));
    w.frames(24); // 0.5 s after the first tap
    // The second tap hides the message and starts the delay and the display time afresh. The first
    // showing began at frame 6 and would have ended at frame 78; the second begins at frame 36 and
    // must last until frame 108.
    w.shop().PurchaseBtn();
    EXPECT_FALSE(w.shown("/Menu/Message"));
    w.frames(6);
    EXPECT_TRUE(w.shown("/Menu/Message"));
    w.frames(71); // 1.2 s less a frame since it came back
    EXPECT_TRUE(w.shown("/Menu/Message"));
    w.frames(1);
    EXPECT_FALSE(w.shown("/Menu/Message"));
}

TEST(PreviewController, BonusTextShowsForThePremiumStylesOnly) {
    W w;
    w.start();
    browseTo(w, 0);
    for (int style = 1; style <= 9; ++style) {
        w.shop().Right();
        EXPECT_EQ(w.shown("/Menu/StylePanel/Bonus/Text"), style >= 8) << style;
    }
    // One more step at the last style changes nothing.
    w.shop().Right();
    EXPECT_EQ(w.shop().posNum, 9);
    EXPECT_TRUE(w.shown("/Menu/StylePanel/Bonus/Text"));
}

TEST(PreviewController, AVideoWatchedToTheEndEarnsAnAdPointAndOneClosedEarnsNothing) {
    W w;
    w.start();
    browseTo(w, 7);
    w.frames(1);
    // The aborted video runs second and still expects 1: the point from the completed one remains
    // and none is added.
    for (auto [mode, points] : {std::pair{AdsMode::Complete, 1}, std::pair{AdsMode::Abort, 1}}) {
        w.ads->setMode(mode);
        AdsManager::instance->SetReward(4);
        AdsManager::instance->ShowRewarded();
        w.frames(1);
        EXPECT_EQ(w.prefs.getInt(PrefKeys::AdsPoints), points);
        EXPECT_EQ(w.shop().priceValueText->text, std::to_string(points) + " / 2");
    }
}

TEST(PreviewController, OkStoresTheBrowsedStyleAndBackDropsIt) {
    W w;
    w.prefs.setInt(PrefKeys::styleOwn(3), 1);
    w.prefs.setInt(PrefKeys::styleOwn(6), 1);
    w.start();
    browseTo(w, 3);
    // Confirming takes both handlers, the shop's first and then the menu's, before the stored
    // style is checked.
    w.shop().OnOkStyleBtnClick();
    w.menu().OnStyleOkBtnClick();
    EXPECT_EQ(w.prefs.getInt(PrefKeys::Style), 3);
    EXPECT_FALSE(w.shown("/Menu/StylePanel"));
    EXPECT_TRUE(w.shown("/Menu/Main"));
    EXPECT_FALSE(w.menu().ballonSelBtnsOn);

    w.menu().OnStyleBtnClick();
    // Goes from 3 to 6, a style that is owned, so only the back key can be the reason that it is
    // not stored.
    for (int n = 0; n < 3; ++n) {
        w.shop().Right();
    }
    w.frames(1);
    w.back();
    EXPECT_EQ(w.shop().posNum, 3);
    EXPECT_EQ(w.prefs.getInt(PrefKeys::Style), 3);
    EXPECT_FALSE(w.shown("/Menu/StylePanel"));
    EXPECT_FALSE(w.menu().ballonSelBtnsOn);
    // posNum returns to 3 at once, but the strip needs time to ease back to that style's position.
    w.seconds(1.0f);
    EXPECT_NEAR(w.shop().previewTransform->localPosition().x, w.shop().positions[3].x, 1e-3f);
}

TEST(PreviewController, StripEasesToTheBrowsedStyleWithoutOvershoot) {
    W w;
    w.start();
    browseTo(w, 1);
    // x runs from 0 down to -1000. It may never rise from one frame to the next nor fall below the
    // target, so both a swing back and an overshoot fail.
    float last = 0.0f;
    for (int n = 0; n < 60; ++n) {
        w.frames(1);
        const float x = w.shop().previewTransform->localPosition().x;
        EXPECT_LE(x, last);
        EXPECT_GE(x, -1000.0f);
        last = x;
    }
    EXPECT_NEAR(last, -1000.0f, 1e-2f);
}

TEST(PreviewController, PreviewsWearTheLevelsColoursOnTheFirstFourFlamesAndTheEngineOnceOwned) {
    W w;
    w.prefs.setInt(PrefKeys::Lvl, 4);
    w.start();
    const PreviewController& shop = w.shop();
    EXPECT_EQ(shop.balloonColorRends[0]->sprite.name(), "look4");
    for (const auto* flames : {&shop.engine01, &shop.engine10}) {
        for (size_t n = 0; n < 4; ++n) {
            EXPECT_EQ((*flames)[n]->startColor, shop.colors[4][0]);
            EXPECT_EQ((*flames)[n]->endColor, shop.colors[4][1]);
        }
        // The fifth flame is outside the recoloured four and keeps the default colour.
        EXPECT_EQ((*flames)[4]->startColor, Color{});
    }
    // No engine level is stored here, so the engine parts stay hidden.
    EXPECT_FALSE(shop.engines[0]->activeSelf());
    EXPECT_FALSE(shop.engines[1]->activeSelf());
}

TEST(PreviewController, AFreshInstallOpensOnStyleZeroReadyToConfirm) {
    W w;
    // 12 lies beyond the last style and is read as 9.
    w.prefs.setInt(PrefKeys::Style, 12);
    w.start();
    EXPECT_EQ(w.shop().posNum, 9);
    w.prefs.deleteAll();
    // Builds the menu again from the emptied preferences; the frame after it lets the new
    // components start.
    w.world.loadScreenNow(1);
    w.frames(1);
    w.menu().OnStyleBtnClick();
    EXPECT_EQ(w.shop().posNum, 0);
    EXPECT_TRUE(w.shop().okBtn->interactable);
    EXPECT_FALSE(w.shown("/Menu/StylePanel/Unlock"));
}

} // namespace
} // namespace updraft::test
