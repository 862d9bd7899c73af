/*
 * Checks how an Overlay handles presses, hiding, stacking and changes to its own items. The
 * fixture shows an overlay with a full-size box and one button that raises clicks. An action needs
 * both halves of a click, pointerDown and then pointerUp over the button, and the return values
 * tell whether the overlay took the pointer.
 */
#include "platform/services/Overlay.h"

#include <gtest/gtest.h>

#include <string>

namespace updraft {
namespace {

class ServiceOverlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        overlay.add(OverlayItem::box({0, 0, Overlay::kReferenceWidth, Overlay::kReferenceHeight}, {}));
        // The button covers x from 100 up to 300 and y from 100 up to 200, and the press table is
        // built on these edges.
        overlay.addButton(OverlayItem::button({100, 100, 200, 100}, {}, "OK", 40, {}), [this] { ++clicks; });
        overlay.show();
    }

    Overlay overlay;
    int clicks = 0;
};

struct PressCase {
    const char* name;
    float downX, downY, upX, upY;
    int clicks;
};

class ServiceOverlayPressTest : public ServiceOverlayTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(ServiceOverlayPressTest, ButtonFiresOnlyWhenPressedAndReleasedOverIt) {
    const PressCase& c = GetParam();
    EXPECT_TRUE(overlay.pointerDown(c.downX, c.downY)) << "a visible overlay takes every press";
    EXPECT_TRUE(overlay.pointerUp(c.upX, c.upY));
    EXPECT_EQ(clicks, c.clicks);
}

// The release may be at another point than the press, as in the first row, if both hit the button.
// The right edge is 100 + 200 = 300 and no longer belongs to it, so x = 300 gives no click.
INSTANTIATE_TEST_SUITE_P(Table, ServiceOverlayPressTest,
                         ::testing::Values(PressCase{"inside", 150, 150, 250, 190, 1},
                                           PressCase{"released_outside", 150, 150, 500, 500, 0},
                                           PressCase{"pressed_outside", 500, 500, 150, 150, 0},
                                           PressCase{"right_edge_is_outside", 300, 150, 300, 150, 0},
                                           PressCase{"off_every_button", 900, 2000, 900, 2000, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ServiceOverlayTest, HiddenOverlayTakesNothing) {
    overlay.pointerDown(150, 150);
    overlay.hide();
    EXPECT_FALSE(overlay.pointerUp(150, 150));
    overlay.show();
    // The overlay takes the release because it is visible again, but hide() dropped the press, so
    // no click comes of it.
    EXPECT_TRUE(overlay.pointerUp(150, 150));
    EXPECT_EQ(clicks, 0) << "the press before hiding is forgotten";
}

TEST_F(ServiceOverlayTest, ShowingAgainPutsItOnTop) {
    Overlay other;
    other.show();
    EXPECT_LT(overlay.stackOrder(), other.stackOrder());
    // show() on an overlay that is already visible still moves it above the others.
    overlay.show();
    EXPECT_GT(overlay.stackOrder(), other.stackOrder());
}

TEST_F(ServiceOverlayTest, ActionMayRebuildTheOverlay) {
    Overlay rebuilt;
    rebuilt.addButton(OverlayItem::button({0, 0, 100, 100}, {}, "Again", 40, {}), [&] {
        // This removes the button whose action is still running, and clicks is raised only
        // afterwards. The overlay therefore has to keep the running action alive until it returns
        // and must not use the old button after that.
        rebuilt.clear();
        rebuilt.addButton(OverlayItem::button({0, 0, 100, 100}, {}, "New", 40, {}), [] {});
        ++clicks;
    });
    rebuilt.show();
    rebuilt.pointerDown(50, 50);
    rebuilt.pointerUp(50, 50);
    EXPECT_EQ(clicks, 1);
    ASSERT_EQ(rebuilt.items().size(), 1u);
    EXPECT_EQ(rebuilt.items()[0].text, "New");
}

} // namespace
} // namespace updraft
