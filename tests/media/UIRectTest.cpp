/*
 * Checks the screen rectangles that UIRect works out from anchors, pivot, size, position and
 * scale, first against the screen and then inside a parent rectangle. Widgets are built in a real
 * World through place, and screenRect is asked directly, with no frames run. The last test pins
 * down which edges belong to a Rect.
 */
#include "platform/media/UIRect.h"
#include "platform/world/World.h"
#include "platform/world/WorldObject.h"

#include <gtest/gtest.h>

namespace updraft {
namespace {

// Scale defaults to 1, so a case names it only when it scales.
struct Layout {
    Vec3 anchorMin, anchorMax, pivot, size, position;
    Vec3 scale{1.0f, 1.0f, 1.0f};
};

// The world owns the widget. Without a parent it is laid out against the screen.
UIRect* place(World& world, const Layout& l, WorldObject* parent = nullptr) {
    WorldObject* o = world.createObject("Widget", parent);
    auto* r = o->addComponent<UIRect>();
    r->anchorMin = l.anchorMin;
    r->anchorMax = l.anchorMax;
    r->pivot = l.pivot;
    r->size = l.size;
    o->setLocalPosition(l.position);
    o->setLocalScale(l.scale);
    return r;
}

// Allows a hundredth of a pixel for rounding.
void expectRect(const Rect& got, const Rect& want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-2f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-2f) << what;
    EXPECT_NEAR(got.w, want.w, 1e-2f) << what;
    EXPECT_NEAR(got.h, want.h, 1e-2f) << what;
}

TEST(UIRect, LaysOutAgainstTheScreenByAnchorsPivotSizeAndOffset) {
    // Offsets are y up; rects come out y down from the top left of the 1080 x 2340 screen.
    struct Case {
        const char* what;
        Layout layout;
        // Bottom left, worked through: the lower edge is 20 above the bottom, at 2340 - 20 = 2320,
        // and the height of 100 puts the top at 2220. When anchors span the screen, size is added
        // to the span: 1080 - 100 = 980 wide, centred at x = 50. Mirroring keeps the width
        // positive.
        Rect want;
    } cases[] = {
        {"centred", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100}, {}}, {490, 1120, 100, 100}},
        {"bottom left", {{0, 0}, {0, 0}, {0, 0}, {200, 100}, {10, 20}}, {10, 2220, 200, 100}},
        {"top right", {{1, 1}, {1, 1}, {1, 1}, {300, 80}, {-20, -30}}, {760, 30, 300, 80}},
        {"stretched", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {}}, {0, 0, 1080, 2340}},
        {"stretched with margins", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-100, -200}, {}}, {50, 100, 980, 2140}},
        {"top strip", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 200}, {}}, {0, 0, 1080, 200}},
        {"scaled about a centre pivot",
         {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100}, {}, {2, 2, 1}},
         {440, 1070, 200, 200}},
        {"scaled about a corner pivot",
         {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {}, {2, 2, 1}},
         {0, 2140, 200, 200}},
        {"mirrored",
         {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100}, {}, {-1, 1, 1}},
         {490, 1120, 100, 100}},
    };
    for (const Case& c : cases) {
        // A fresh world for each case keeps widgets from piling up.
        World world;
        expectRect(place(world, c.layout)->screenRect(), c.want, c.what);
    }
}

TEST(UIRect, ChildrenFollowTheirParentsRectAndScale) {
    World world;
    UIRect* parent = place(world, {{0, 0}, {0, 0}, {0, 0}, {400, 200}, {100, 100}, {2, 2, 1}});
    // A plain object in between does not count as a parent rect.
    WorldObject* group = world.createObject("Group", &parent->object());
    UIRect* child = place(world, {{1, 1}, {1, 1}, {1, 1}, {50, 50}, {-10, -10}}, group);

    expectRect(parent->screenRect(), {100, 1840, 800, 400}, "parent");
    // The parent's scale doubles the child's size and offset too.
    expectRect(child->screenRect(), {780, 1860, 100, 100}, "child");
    EXPECT_FLOAT_EQ(child->screenScale().x, 2.0f);

    // Only the parent changes, so the child's rectangle must be worked out anew and not remembered
    // from before.
    parent->object().setLocalScale({1, 1, 1});
    expectRect(child->screenRect(), {440, 2050, 50, 50}, "child after the parent's scale is undone");
}

TEST(Rect, ContainsItsTopLeftEdgeButNotItsBottomRight) {
    const Rect r{10, 20, 30, 40};
    EXPECT_TRUE(r.contains(10, 20));
    EXPECT_TRUE(r.contains(39.9f, 59.9f));
    // The right edge is 10 + 30 = 40 and the bottom 20 + 40 = 60; leaving both out means that
    // touching rectangles never share a point.
    EXPECT_FALSE(r.contains(40, 30));
    EXPECT_FALSE(r.contains(20, 60));
    EXPECT_FALSE(r.contains(9.9f, 30));
}

} // namespace
} // namespace updraft
