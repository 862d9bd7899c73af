/*
 * Checks the polygon that a partly filled image draws, as a triangle fan in a unit square with y
 * down. Area shows that the right amount is visible, and bounds show that it grows from the right
 * side; neither alone would catch a fill of the right size in the wrong place.
 */
#include "platform/media/Image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace updraft {
namespace {

// Sums the triangles that share the first point, each half a cross product. The absolute value
// makes winding irrelevant, and fewer than three points give 0.
float fanArea(const std::vector<Vec3>& fan) {
    float area = 0.0f;
    for (size_t i = 1; i + 1 < fan.size(); ++i) {
        const Vec3 a = fan[i] - fan[0];
        const Vec3 b = fan[i + 1] - fan[0];
        area += 0.5f * std::fabs(a.x * b.y - a.y * b.x);
    }
    return area;
}

// Starts inside out so that the first point sets all four sides.
struct Bounds {
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
};

Bounds boundsOf(const std::vector<Vec3>& fan) {
    Bounds b;
    for (const Vec3& p : fan) {
        b.minX = std::min(b.minX, p.x);
        b.minY = std::min(b.minY, p.y);
        b.maxX = std::max(b.maxX, p.x);
        b.maxY = std::max(b.maxY, p.y);
    }
    return b;
}

// The square's area is 1, so the area equals the amount. For a radial fill this holds only at
// eighths: an eighth of a turn from the middle of an edge is a triangle with legs of 0.5, area
// 0.125.
TEST(ImageFill, ShowsTheFillAmountOfTheImageForEveryMethodAndOrigin) {
    std::vector<Vec3> fan;
    for (const char* method : {"horizontal", "vertical", "radial"}) {
        for (int origin : {0, 1, 2, 3}) {
            // A radial fill sweeps an angle; it covers that share of the square at each eighth of a turn.
            for (float amount : {0.125f, 0.25f, 0.375f, 0.5f, 0.625f, 0.75f, 0.875f, 1.0f}) {
                // The same vector is passed each time, so the call must replace the old points,
                // not add to them.
                Image::fillFan(method, amount, origin, fan);
                EXPECT_NEAR(fanArea(fan), amount, 1e-4f) << method << " origin " << origin << " " << amount;
            }
        }
    }
}

TEST(ImageFill, StartsFromTheOrigin) {
    // The unit square has y down: the bottom edge is y = 1.
    struct Case {
        const char* method;
        int origin;
        Bounds want;
    } cases[] = {
        {"horizontal", 0, {0.0f, 0.0f, 0.3f, 1.0f}}, {"horizontal", 1, {0.7f, 0.0f, 1.0f, 1.0f}},
        {"vertical", 0, {0.0f, 0.7f, 1.0f, 1.0f}},   {"vertical", 1, {0.0f, 0.0f, 1.0f, 0.3f}},
        {"radial", 0, {0.5f, 0.0f, 1.0f, 0.5f}}, // from the top, clockwise: the top-right quarter
        {"radial", 1, {0.5f, 0.5f, 1.0f, 1.0f}}, // from the right: the bottom-right quarter
        {"radial", 2, {0.0f, 0.5f, 0.5f, 1.0f}},     {"radial", 3, {0.0f, 0.0f, 0.5f, 0.5f}},
    };
    std::vector<Vec3> fan;
    for (const Case& c : cases) {
        const bool radial = std::string(c.method) == "radial";
        // A quarter turn fills exactly one quadrant, which gives exact bounds. The others use 0.3,
        // since at one half an origin's two sides would be harder to tell apart by size: vertical
        // from the bottom spans y 0.7 to 1.
        Image::fillFan(c.method, radial ? 0.25f : 0.3f, c.origin, fan);
        const Bounds b = boundsOf(fan);
        EXPECT_NEAR(b.minX, c.want.minX, 1e-4f) << c.method << " " << c.origin;
        EXPECT_NEAR(b.minY, c.want.minY, 1e-4f) << c.method << " " << c.origin;
        EXPECT_NEAR(b.maxX, c.want.maxX, 1e-4f) << c.method << " " << c.origin;
        EXPECT_NEAR(b.maxY, c.want.maxY, 1e-4f) << c.method << " " << c.origin;
    }
}

TEST(ImageFill, NothingShowsAtZeroAndAmountsAreHeldToOne) {
    std::vector<Vec3> fan;
    for (const char* method : {"horizontal", "vertical", "radial"}) {
        Image::fillFan(method, 0.0f, 0, fan);
        EXPECT_TRUE(fan.empty()) << method;
        // A negative amount counts as 0 and leaves no points, while 3 counts as 1 and fills the
        // square.
        Image::fillFan(method, -1.0f, 0, fan);
        EXPECT_TRUE(fan.empty()) << method;
        Image::fillFan(method, 3.0f, 0, fan);
        EXPECT_NEAR(fanArea(fan), 1.0f, 1e-4f) << method;
    }
    // The amount is ignored here, even at 0.
    Image::fillFan("none", 0.0f, 0, fan);
    EXPECT_NEAR(fanArea(fan), 1.0f, 1e-4f) << "without a fill method the whole image shows";
}

} // namespace
} // namespace updraft
