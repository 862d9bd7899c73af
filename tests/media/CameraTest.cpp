/*
 * Checks the mapping between the reference screen, in pixels with y down, and the world, in units
 * with y up. It goes through a camera on an object, through the static form that takes a centre
 * and half-height, and through the main camera, including the fallback when there is none.
 */
#include "platform/media/Camera.h"
#include "platform/world/World.h"
#include "platform/world/WorldObject.h"

#include <gtest/gtest.h>

namespace updraft {
namespace {

TEST(Camera, MapsTheReferenceScreenAroundItsObject) {
    World world;
    WorldObject* o = world.createObject("Camera");
    o->setPosition({3.0f, -2.0f});
    Camera* cam = o->addComponent<Camera>();

    // 234 reference pixels per unit at the default half-height of 5; y grows downwards on the screen.
    struct Case {
        // For example, (774, 1404) is 234 pixels right of and below the centre (540, 1170), so it
        // is one unit right and one down from the camera: (4, -3).
        Vec3 screen;
        Vec3 world;
    } cases[] = {
        {{540.0f, 1170.0f}, {3.0f, -2.0f}},
        {{540.0f, 0.0f}, {3.0f, 3.0f}},
        {{540.0f, 2340.0f}, {3.0f, -7.0f}},
        {{774.0f, 1404.0f}, {4.0f, -3.0f}},
        {{0.0f, 0.0f}, {3.0f - 540.0f / 234.0f, 3.0f}},
    };
    for (const Case& c : cases) {
        const Vec3 w = cam->screenToWorld(c.screen);
        EXPECT_NEAR(w.x, c.world.x, 1e-4f) << c.screen.x << "," << c.screen.y;
        EXPECT_NEAR(w.y, c.world.y, 1e-4f) << c.screen.x << "," << c.screen.y;
        const Vec3 s = cam->worldToScreen(c.world);
        // Looser than the world check because the unit here is a pixel, and 1e-4 world units is
        // already about 0.02 pixels.
        EXPECT_NEAR(s.x, c.screen.x, 1e-2f);
        EXPECT_NEAR(s.y, c.screen.y, 1e-2f);
    }
}

TEST(Camera, RoundTripsAtAnyHalfHeight) {
    // The last point lies off the screen, so neither direction may clamp.
    for (float halfHeight : {0.5f, 5.0f, 12.5f}) {
        for (Vec3 p : {Vec3{0.0f, 0.0f}, Vec3{123.0f, 2001.0f}, Vec3{-50.0f, 3000.0f}}) {
            const Vec3 back = Camera::worldToScreen(Camera::screenToWorld(p, {1.0f, 2.0f}, halfHeight),
                                                    {1.0f, 2.0f}, halfHeight);
            EXPECT_NEAR(back.x, p.x, 1e-2f);
            EXPECT_NEAR(back.y, p.y, 1e-2f);
        }
    }
}

TEST(Camera, MainIsTheFirstLiveCameraAndDefaultsToTheOrigin) {
    World world;
    EXPECT_EQ(Camera::main(), nullptr);
    // With no camera the view is centred on the origin at half-height 5, so the top edge maps to y
    // = 5.
    const Vec3 centre = Camera::mainScreenToWorld({540.0f, 1170.0f});
    EXPECT_NEAR(centre.x, 0.0f, 1e-5f);
    EXPECT_NEAR(Camera::mainScreenToWorld({540.0f, 0.0f}).y, 5.0f, 1e-4f);

    WorldObject* first = world.createObject("First");
    Camera* a = first->addComponent<Camera>();
    Camera* b = world.createObject("Second")->addComponent<Camera>();
    EXPECT_EQ(Camera::main(), a);
    // Losing the first camera hands the role to the next live one, and the first takes it back on
    // its return.
    first->setActive(false);
    EXPECT_EQ(Camera::main(), b);
    first->setActive(true);
    EXPECT_EQ(Camera::main(), a) << "the main camera is the one made first, not the one activated last";
    b->setEnabled(false);
    a->setEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

} // namespace
} // namespace updraft
