/*
 * Destroys the balloon in a test world and checks which offers the menu makes. The table crosses a
 * first or second destruction with having coins or none: the continue is offered once, doubling
 * needs coins, and with neither to offer the game is over at once. A separate test opens and
 * closes the menu directly.
 */
#include "player/CollisionsTestWorld.h"

#include <gtest/gtest.h>

namespace updraft::test {
namespace {

struct OfferCase {
    bool secondDestruction;
    int coins;
    bool save;
    bool doubleGems;
    bool gameOver;
};

class AdsInGameMenuOffers : public ::testing::TestWithParam<OfferCase> {};

TEST_P(AdsInGameMenuOffers, FollowTheContinueLeftAndTheDiamonds) {
    const OfferCase c = GetParam();
    CollisionsWorld w;
    // Uses up the run's one continue, so the destruction below is the second.
    if (c.secondDestruction) {
        w.destroyBalloon();
        w.collisions->Recover();
        w.seconds(5.1f);
    }
    // Set just before the final destruction, so the doubling offer depends on this number.
    w.score->coins = c.coins;
    w.destroyBalloon();
    EXPECT_EQ(w.saveOffered(), c.save);
    EXPECT_EQ(w.doubleOffered(), c.doubleGems);
    EXPECT_EQ(w.menuOpen(), !c.gameOver);
    EXPECT_EQ(w.gameOver(), c.gameOver);
}

INSTANTIATE_TEST_SUITE_P(Table, AdsInGameMenuOffers,
                         ::testing::Values(OfferCase{false, 0, true, false, false},
                                           OfferCase{false, 5, true, true, false},
                                           OfferCase{true, 5, false, true, false},
                                           OfferCase{true, 0, false, false, true}),
                         [](const testing::TestParamInfo<OfferCase>& info) {
                             return std::string(info.param.secondDestruction ? "second" : "first") +
                                    "_destruction_" + std::to_string(info.param.coins) + "_coins";
                         });

TEST(AdsInGameMenu, TurnOffHidesTheMenu) {
    CollisionsWorld w;
    w.continueMenu->TurnOnAdsMenu(true);
    ASSERT_TRUE(w.menuOpen());
    w.continueMenu->TurnOffAdsMenu();
    EXPECT_FALSE(w.menuOpen());
    // Closing the offers must not bring up the pause menu in their place.
    EXPECT_FALSE(w.pauseMenu->activeSelf());
}

} // namespace
} // namespace updraft::test
