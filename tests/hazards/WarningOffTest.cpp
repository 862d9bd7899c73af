/*
 * Checks that a warning sign switches itself off once its time has run out, counting afresh each
 * time it is shown. The fixture steps a world holding one sign, and each test looks at the frame
 * that lands on the limit and the one after it.
 */
#include "game/hazards/WarningOff.h"
#include "platform/world/Time.h"
#include "platform/world/World.h"
#include "platform/world/WorldObject.h"

#include <gtest/gtest.h>

namespace updraft {
namespace {

// Quarter-second frames add up exactly, so "above 4 s" falls on a known frame.
constexpr float kQuarter = 0.25f;

class WarningOffTest : public ::testing::Test {
protected:
    WarningOffTest() {
        Time::reset();
        sign = world.createObject("Warning");
        off = sign->addComponent<WarningOff>();
    }
    ~WarningOffTest() override { Time::reset(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            world.frame(kQuarter, {});
        }
    }
    // Switching off and on again gives the sign a new activation, which restarts its timer.
    void show() {
        sign->setActive(false);
        sign->setActive(true);
    }

    World world;
    WorldObject* sign = nullptr;
    WarningOff* off = nullptr;
};

TEST_F(WarningOffTest, ASignIsHiddenOnTheFirstFrameAfterFourSeconds) {
    frames(16);
    EXPECT_TRUE(sign->activeSelf()) << "exactly 4 s is not above 4 s";
    frames(1);
    EXPECT_FALSE(sign->activeSelf());
    // The timer is back at zero once the sign is hidden, ready for the next showing.
    EXPECT_EQ(off->warningTimer, 0.0f);
}

TEST_F(WarningOffTest, ShowingItAgainRestartsItsFourSeconds) {
    // Twelve frames are 3 s. Without the restart the sign would go off on the fifth frame after
    // it.
    frames(12);
    show();
    frames(16);
    EXPECT_TRUE(sign->activeSelf()) << "shown at 3 s, still on at 7 s";
    frames(1);
    EXPECT_FALSE(sign->activeSelf());
}

TEST_F(WarningOffTest, TheTimeCanBeChanged) {
    off->warningTime = 1.0f;
    show();
    // Four frames make exactly 1 s, which again is not above the limit.
    frames(4);
    EXPECT_TRUE(sign->activeSelf());
    frames(1);
    EXPECT_FALSE(sign->activeSelf());
}

} // namespace
} // namespace updraft
