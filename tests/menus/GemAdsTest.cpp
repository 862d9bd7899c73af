/*
 * Follows the diamonds earned by a rewarded video from the ad to the coin total. AdsManager
 * reports a watched video, the menu sends out copies of its coin template one after another, and
 * each GemAds flies along two legs and adds one coin when it lands. GemAds also keeps a count of
 * diamonds still owed, which is paid in one go when the menu is left. The fixture builds the menu
 * screen and runs one frame before each test, so the components have started.
 */
#include "game/menus/GemAds.h"
#include "game/menus/MenuManager.h"
#include "game/menus/UIGemMenu.h"
#include "game/run/PrefKeys.h"
#include "game/services/AdsManager.h"
#include "platform/media/Text.h"
#include "platform/services/LocalAds.h"
#include "tests/menus/ServiceWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace updraft::test {
namespace {

constexpr Vec3 kStart{0.0f, -3.0f, 0.0f};
constexpr Vec3 kMiddle{2.0f, -1.0f, 0.0f};
constexpr Vec3 kEnd{-1.5f, 4.0f, 0.0f};

// The flying diamond made in code: an object carrying GemAds.
class FlyingDiamond : public Template {
public:
    const std::string& name() const override { return name_; }
    WorldObject* build(World& world, WorldObject* parent) const override {
        WorldObject* o = world.createObject(name_, parent);
        o->addComponent<GemAds>();
        return o;
    }

private:
    std::string name_ = "Coin";
};

// The menu with its flying diamond, the three points of its path, the diamond total with its payout and
// the ads manager; screen 1 is the menu, any other screen is empty.
class GemAdsTest : public ::testing::Test {
protected:
    GemAdsTest() {
        m.world.setScreenLoader([this](World& w, int screen) {
            if (screen == 1) {
                build(w);
            }
            return true;
        });
        m.world.loadScreenNow(1);
        m.frames(1);
    }
    // The owed count is static and would carry over into the next test. It is settled in the
    // destructor's body, while m and its preferences still exist.
    ~GemAdsTest() override { GemAds::PayOwed(); }

    void build(World& w) {
        menu = w.createObject("Menu")->addComponent<MenuManager>();
        menu->coin = &diamond;
        menu->startCoinPos = kStart;
        menu->middleCoinPos = kMiddle;
        menu->endCoinPos = kEnd;
        menu->coins = w.createObject("Total")->addComponent<Text>();
        w.createObject("TotalPayout")->addComponent<UIGemMenu>()->text = menu->coins;
        ads = w.createObject("Ads")->addComponent<AdsManager>();
    }
    int coins() { return m.prefs.getInt(PrefKeys::Coins); }
    // Looks at root objects only, which is enough because the diamonds are made without a parent.
    int flying() {
        int n = 0;
        for (WorldObject* root : m.world.roots()) {
            n += root->getComponent<GemAds>() != nullptr ? 1 : 0;
        }
        return n;
    }
    // The ad's outcome and the reward must both be set before the ad is shown. The cast throws if
    // the ads service is not the local one.
    void watchVideo(AdsMode mode) {
        dynamic_cast<LocalAds&>(Services::ads()).setMode(mode);
        ads->SetReward(1);
        ads->ShowRewarded();
    }

    ServiceWorld m;
    FlyingDiamond diamond;
    MenuManager* menu = nullptr;
    AdsManager* ads = nullptr;
};

TEST_F(GemAdsTest, ADiamondFliesToTheBendThenToTheCounterAtTenUnitsASecond) {
    WorldObject* o = m.world.instantiate(diamond, kStart);
    m.frames(1);
    EXPECT_TRUE(o->getComponent<GemAds>()->middlePos);
    EXPECT_NEAR(distance(o->position(), kStart), 10.0f / 60.0f, 1e-4f);
    // 2.83 units to the bend (the 17th frame), where the second leg starts at once, then 6.10 units to the
    // counter: 53 frames in all, under a second.
    m.frames(15);
    EXPECT_TRUE(o->getComponent<GemAds>()->middlePos);
    m.frames(1);
    EXPECT_FALSE(o->getComponent<GemAds>()->middlePos);
    EXPECT_NEAR(distance(o->position(), kMiddle), 10.0f / 60.0f, 1e-4f);
    // The second leg takes 6.10 * 6 = 36.6, so 37 steps, the first of them on frame 17. That makes
    // frame 52 the last in flight and frame 53 the landing.
    m.frames(35);
    EXPECT_EQ(coins(), 0);
    m.frames(1);
    EXPECT_EQ(coins(), 1);
    EXPECT_EQ(menu->coins->text, "1");
    EXPECT_EQ(flying(), 0) << "a landed diamond removes itself";
}

TEST_F(GemAdsTest, AWatchedVideoSendsFiftyDiamondsEachAddingOne) {
    // Starts at 7 to show that diamonds are added to the total: 7 + 50 = 57.
    m.prefs.setInt(PrefKeys::Coins, 7);
    watchVideo(AdsMode::Complete);
    m.frames(1);
    EXPECT_EQ(GemAds::owed(), 50);
    m.seconds(1.0f);
    // A flight takes under a second, so a single diamond in the air shows that they leave one by
    // one and not as a bunch.
    EXPECT_EQ(flying(), 1);
    int landed = 0;
    for (int frame = 0; frame < 60 * 5; ++frame) {
        const int before = coins();
        m.frames(1);
        ASSERT_LE(coins() - before, 1) << "one diamond a landing";
        landed += coins() - before;
    }
    EXPECT_EQ(landed, 50);
    EXPECT_EQ(coins(), 57);
    EXPECT_EQ(GemAds::owed(), 0);
    EXPECT_EQ(flying(), 0);
}

TEST_F(GemAdsTest, AVideoClosedOrNotReadyAddsNone) {
    for (AdsMode mode : {AdsMode::Abort, AdsMode::None}) {
        watchVideo(mode);
        // Long enough for diamonds to have landed if any had been sent.
        m.seconds(5.0f);
        EXPECT_EQ(coins(), 0);
        EXPECT_EQ(flying(), 0);
        EXPECT_EQ(GemAds::owed(), 0);
    }
}

TEST_F(GemAdsTest, LeavingTheMenuMidFlightPaysWhatHasNotLanded) {
    watchVideo(AdsMode::Complete);
    // At this point some diamonds have landed, some are in the air and some are not yet made, so
    // leaving has to pay for the last two kinds.
    m.seconds(2.5f);
    ASSERT_GT(coins(), 0);
    ASSERT_GT(flying(), 0);
    m.world.loadScreen(2);
    m.frames(1);
    EXPECT_EQ(coins(), 50) << "in flight and not yet made alike";
    EXPECT_EQ(GemAds::owed(), 0);
    // Waits on to show that nothing is paid a second time.
    m.seconds(3.0f);
    EXPECT_EQ(coins(), 50);
}

// A template that says its root carries no GemAds, as a template file without one does.
class PlainTemplate : public FlyingDiamond {
public:
    bool rootCarries(std::string_view /*className*/) const override { return false; }
};

TEST(MenuManagerCoin, ACoinWithoutGemAdsIsALoadProblem) {
    World world;
    auto* menu = world.createObject("Menu")->addComponent<MenuManager>();
    PlainTemplate plain;
    FlyingDiamond diamond;
    const auto problemsWith = [menu](const Template* coin) {
        menu->coin = coin;
        std::vector<std::string> problems;
        menu->checkLoaded(problems);
        // Counts one exact message, because a bare menu may have other load problems as well.
        return std::count(problems.begin(), problems.end(),
                          "coin must be a template whose root carries GemAds");
    };
    EXPECT_EQ(problemsWith(&plain), 1);
    EXPECT_EQ(problemsWith(&diamond), 0);
}

} // namespace
} // namespace updraft::test
