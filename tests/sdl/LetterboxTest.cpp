/*
 * Checks how the 1080 x 2340 reference screen is scaled and centred in a target of another shape,
 * and how points are mapped between the two.
 */
#include "platform/sdl/Letterbox.h"

#include <gtest/gtest.h>

namespace updraft {
namespace {

TEST(Letterbox, FitsTheReferenceScreenWithBarsOnTheSpareSides) {
    struct Case {
        int w, h;
        float x, y, width, height;
    } cases[] = {
        {1080, 2340, 0.0f, 0.0f, 1080.0f, 2340.0f}, // exact
        {450, 975, 0.0f, 0.0f, 450.0f, 975.0f},     // the desktop window
        {800, 975, 175.0f, 0.0f, 450.0f, 975.0f},   // wide: bars left and right
        {450, 1500, 0.0f, 262.5f, 450.0f, 975.0f},  // tall: bars above and below
        {2340, 1080, 920.769f, 0.0f, 498.461f, 1080.0f},
    };
    // The smaller of the two ratios sets the scale and the spare room is halved: 800 x 975 gives
    // 975 / 2340 = 0.4167, a width of 450 and bars of (800 - 450) / 2 = 175.
    for (const Case& c : cases) {
        const Letterbox box = Letterbox::fit(c.w, c.h);
        EXPECT_NEAR(box.x(), c.x, 1e-2f) << c.w << "x" << c.h;
        EXPECT_NEAR(box.y(), c.y, 1e-2f) << c.w << "x" << c.h;
        EXPECT_NEAR(box.width(), c.width, 1e-2f) << c.w << "x" << c.h;
        EXPECT_NEAR(box.height(), c.height, 1e-2f) << c.w << "x" << c.h;
    }
}

TEST(Letterbox, MapsWindowPixelsToReferencePixelsAndBack) {
    const Letterbox box = Letterbox::fit(800, 975);
    const Vec3 topLeft = box.toReference({175.0f, 0.0f});
    EXPECT_NEAR(topLeft.x, 0.0f, 1e-3f);
    EXPECT_NEAR(topLeft.y, 0.0f, 1e-3f);
    // 625 is the right edge of the picture, 175 + 450.
    const Vec3 bottomRight = box.toReference({625.0f, 975.0f});
    EXPECT_NEAR(bottomRight.x, 1080.0f, 1e-2f);
    EXPECT_NEAR(bottomRight.y, 2340.0f, 1e-2f);
    // A click in a bar lies outside the reference screen.
    EXPECT_LT(box.toReference({10.0f, 500.0f}).x, 0.0f);

    const Vec3 back = box.toTarget(box.toReference({321.0f, 654.0f}));
    EXPECT_NEAR(back.x, 321.0f, 1e-3f);
    EXPECT_NEAR(back.y, 654.0f, 1e-3f);
}

TEST(Letterbox, SurvivesAnEmptyTarget) {
    // A target of no size must still give a positive scale, since a scale of 0 could not be undone
    // when mapping back.
    const Letterbox box = Letterbox::fit(0, 0);
    EXPECT_GT(box.scale(), 0.0f);
}

} // namespace
} // namespace updraft
