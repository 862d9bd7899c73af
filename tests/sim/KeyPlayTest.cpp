/*
 * Plays the game through scripted runs to show that a key press has the same effect as the pointer
 * gesture it stands for. Each table case runs one script with the drag and another with the key,
 * both from a new runner, and compares the printed state as whole text. The last test needs no
 * world: it drives KeyGestures by hand, one InputFrame at a time.
 */
#include "platform/world/KeyGestures.h"
#include "tools/sim/SimRunner.h"
#include "tools/sim/SimSetup.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace updraft::sim_test {
namespace {

// Level 1 past its countdown, one input, then what the steering and the balloon made of it.
std::string steer(const std::string& input) {
    sim::registerComponentsAndClips();
    std::ostringstream out;
    std::ostringstream err;
    sim::SimRunner runner({}, out, err);
    const std::string script = "load 2\nstep 310\n" + input +
                               "\nstep 6\n"
                               "print BalloonController.posNum\n"
                               "print BalloonController.boost\n"
                               "print BalloonController.boostUp\n"
                               "print DragControl.drag\n"
                               "print DragControl.lastTap\n"
                               "print position BalloonController\n";
    // A failed script is reported but does not stop here, so the caller still gets the output
    // printed up to then.
    EXPECT_EQ(runner.run(script), 0) << err.str();
    return out.str();
}

struct KeyCase {
    const char* keys;
    const char* drag;
    const char* shows; // a line the input must produce, so that "no effect" never passes
};

class KeyPlay : public ::testing::TestWithParam<KeyCase> {};

// The drag is checked first against the expected line. Without that, a key and a drag that both
// did nothing would agree and pass.
TEST_P(KeyPlay, AKeyIsTheSameGestureAsTheDrag) {
    const KeyCase c = GetParam();
    const std::string byDrag = steer(c.drag);
    EXPECT_NE(byDrag.find(c.shows), std::string::npos) << byDrag;
    EXPECT_EQ(steer(std::string("key ") + c.keys), byDrag);
}

// Keys serve as test names, so they must stay unique and alphanumeric. The text "boost = true"
// cannot match the boostUp line, because there "Up" follows "boost".
INSTANTIATE_TEST_SUITE_P(
    Table, KeyPlay,
    ::testing::Values(KeyCase{"Left", "swipe 0.2 0.5 -0.8 0.5", "posNum = 0"},
                      KeyCase{"A", "swipe 0.2 0.5 -0.8 0.5", "posNum = 0"},
                      KeyCase{"Right", "swipe 0.2 0.5 1.2 0.5", "posNum = 2"},
                      KeyCase{"D", "swipe 0.2 0.5 1.2 0.5", "posNum = 2"},
                      KeyCase{"Up", "swipe 0.2 0.5 0.2 1.5", "boostUp = true"},
                      KeyCase{"W", "swipe 0.2 0.5 0.2 1.5", "boostUp = true"},
                      KeyCase{"Down", "swipe 0.2 0.5 0.2 -0.5", "boost = true"},
                      KeyCase{"S", "swipe 0.2 0.5 0.2 -0.5", "boost = true"},
                      KeyCase{"Space", "press 0.2 0.5\nrelease 0.2 0.5\npress 0.2 0.5\nrelease 0.2 0.5",
                              "drag = false"}),
    [](const testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.keys); });

TEST(KeyPlay, BackKeysPauseAndNamesOutsideTheTableAreRejected) {
    for (const char* name : {"P", "Escape"}) {
        sim::registerComponentsAndClips();
        std::ostringstream out;
        std::ostringstream err;
        sim::SimRunner runner({}, out, err);
        EXPECT_EQ(runner.run(std::string("load 2\nstep 120\nkey ") + name +
                             "\nstep 2\nexpect GameManager.pause == true\nexpect timescale == 0\n"),
                  0)
            << name << ": " << out.str() << err.str();
    }
    EXPECT_FALSE(KeyGestures::named("Q"));
    EXPECT_FALSE(KeyGestures::named("left"));
}

// A key pressed while the pointer is held stays queued. The next free frame gets the down and the
// one after it the up, so one key takes two frames before idle() holds.
TEST(KeyPlay, KeyGesturesWaitForTheHeldPointerAndNeverReachButtons) {
    KeyGestures keys;
    keys.press(GameKey::Right);
    InputFrame held;
    held.pointerHeld = true;
    keys.apply(held);
    EXPECT_FALSE(held.fromKeys);
    InputFrame down;
    keys.apply(down);
    EXPECT_TRUE(down.pointerWentDown && down.fromKeys);
    InputFrame up;
    keys.apply(up);
    EXPECT_TRUE(up.pointerWentUp && up.fromKeys);
    EXPECT_EQ(up.pointerX - down.pointerX, KeyGestures::kSwipe);
    EXPECT_TRUE(keys.idle());
}

} // namespace
} // namespace updraft::sim_test
