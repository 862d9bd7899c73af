/*
 * Steps the countdown bar alone in a bare world, without balloon or items. A test sets fill, the
 * length in seconds, then calls StartCounting, which shows the holder; frames run the charge down
 * until the bar hides itself or StopCounting hides it.
 */
#include "game/player/ShieldTimer.h"
#include "platform/media/Image.h"
#include "platform/world/Time.h"
#include "platform/world/World.h"
#include "platform/world/WorldObject.h"

#include <gtest/gtest.h>

namespace updraft::test {
namespace {

constexpr float kStep = 1.0f / 60.0f;

class ShieldTimerTest : public testing::Test {
protected:
    void SetUp() override {
        Time::reset();
        // The bar sits on an object outside the holder, so hiding the holder leaves the bar's own
        // object active.
        bar = world.createObject("Bar")->addComponent<ShieldTimer>();
        holder = world.createObject("Holder");
        holder->setActive(false);
        image = world.createObject("Fill", holder)->addComponent<Image>();
        bar->timerGO = holder;
        bar->timerImage = image;
        frames(1);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            world.frame(kStep, {});
        }
    }

    World world;
    ShieldTimer* bar = nullptr;
    WorldObject* holder = nullptr;
    Image* image = nullptr;
};

TEST_F(ShieldTimerTest, BarRunsDownOverTheShieldTimeShowingThePreviousFrame) {
    bar->fill = 2.0f;
    bar->StartCounting();
    EXPECT_TRUE(holder->activeSelf());
    frames(1);
    EXPECT_FLOAT_EQ(image->fillAmount, 1.0f);
    frames(59);
    // After 60 frames the image shows 59 steps of a 120-frame run: 1 - 59/120 = 0.5083, which is
    // half a step of 1/60 above 0.5.
    EXPECT_NEAR(image->fillAmount, 0.5f + kStep / 2.0f, 1e-4f);
    int more = 0;
    while (bar->countingDown && more < 200) {
        frames(1);
        ++more;
    }
    EXPECT_NEAR(60 + more, 120, 1);
    EXPECT_FALSE(holder->activeSelf());
    // The last charge drawn is the one before the final step, so the holder goes off while the
    // image is still above zero.
    EXPECT_GT(image->fillAmount, 0.0f);
}

TEST_F(ShieldTimerTest, StartingAgainRefillsTheBarAndStoppingHidesIt) {
    bar->fill = 1.0f;
    bar->StartCounting();
    frames(30);
    bar->StartCounting();
    frames(1);
    EXPECT_FLOAT_EQ(image->fillAmount, 1.0f);
    bar->StopCounting();
    frames(10);
    EXPECT_FALSE(bar->countingDown);
    EXPECT_FALSE(holder->activeSelf());
    // Still the charge drawn on the frame before the stop: a stopped bar leaves its image alone.
    EXPECT_FLOAT_EQ(image->fillAmount, 1.0f);
}

TEST_F(ShieldTimerTest, ShieldOfNoTimeStopsAtOnce) {
    bar->fill = 0.0f;
    bar->StartCounting();
    frames(1);
    EXPECT_FALSE(bar->countingDown);
    EXPECT_FALSE(holder->activeSelf());
}

} // namespace
} // namespace updraft::test
