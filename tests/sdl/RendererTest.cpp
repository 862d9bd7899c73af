/*
 * Draws small scenes with renderFrame into a surface and checks single pixels of the result.
 * SetUp() writes two test sprites to disk and adds a camera with a red background; each test then
 * adds its objects, calls draw() and compares colours. draw() replaces the frame of the call
 * before, so pixels have to be checked before the next draw. The scene stays in place between
 * draws, which lets a test change one property and look again.
 */
#include "platform/media/Camera.h"
#include "platform/media/Image.h"
#include "platform/media/ParticleEffect.h"
#include "platform/media/Sprite.h"
#include "platform/media/Text.h"
#include "platform/media/UIRect.h"
#include "platform/sdl/Screenshot.h"
#include "platform/world/World.h"
#include "platform/world/WorldObject.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace updraft {
namespace {

namespace fs = std::filesystem;

// 108 x 234 pixels: a tenth of the reference screen, 23.4 pixels per world unit.
constexpr int kW = 108;
// The view is 10 world units high: 234 / 23.4.
constexpr int kH = 234;

// The same red as the camera's 200 / 255 in SetUp(), so it marks pixels where only the background
// shows.
const SDL_Color kSky{200, 0, 0, 255};
const SDL_Color kWhite{255, 255, 255, 255};
const SDL_Color kBlack{0, 0, 0, 255};

class Renderer : public ::testing::Test {
protected:
    void SetUp() override {
        // One folder per process: CTest runs the tests of this suite side by side.
        assets = fs::path(::testing::TempDir()) / ("updraft-renderer-test-" + std::to_string(::getpid()));
        fs::create_directories(assets / "sprites" / "test");
        // Its left half is white, its right half empty.
        std::ofstream(assets / "sprites" / "test" / "half.svg")
            << R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">)"
            << R"(<rect x="0" y="0" width="50" height="100" fill="#ffffff"/></svg>)";
        std::ofstream(assets / "sprites" / "test" / "white.svg")
            << R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">)"
            << R"(<rect x="0" y="0" width="100" height="100" fill="#ffffff"/></svg>)";
        WorldObject* cam = world.createObject("Camera");
        cam->addComponent<Camera>()->background = {200.0f / 255.0f, 0.0f, 0.0f, 1.0f};
    }
    void TearDown() override {
        // Null if the test never drew, as when the text test is skipped.
        if (frame != nullptr) {
            SDL_FreeSurface(frame);
        }
        // With an error code, remove_all reports a failure there and does not throw during
        // clean-up.
        std::error_code ec;
        fs::remove_all(assets, ec);
    }

    Sprite* sprite(const std::string& name, Vec3 at) {
        WorldObject* o = world.createObject(name);
        o->setPosition(at);
        auto* s = o->addComponent<Sprite>();
        s->sprite = {"test/half"};
        s->size = {2.0f, 2.0f};
        return s;
    }
    Image* fullScreenImage(Color color) {
        WorldObject* o = world.createObject("Image");
        auto* r = o->addComponent<UIRect>();
        // Anchors at opposite corners plus a size of 0 stretch the rect over the whole screen.
        r->anchorMin = {0.0f, 0.0f};
        r->anchorMax = {1.0f, 1.0f};
        r->size = {0.0f, 0.0f};
        auto* image = o->addComponent<Image>();
        image->color = color;
        return image;
    }
    void draw(int w = kW, int h = kH) {
        // The fixture owns the frame: the old one is freed before its pointer is overwritten, and
        // TearDown() frees the last.
        if (frame != nullptr) {
            SDL_FreeSurface(frame);
        }
        frame = renderFrame(world, w, h, assets.string());
        ASSERT_NE(frame, nullptr);
    }
    // Rows are found by the pitch, which can be wider than the pixels, and memcpy reads the four
    // bytes of a pixel without an alignment demand. x and y must lie inside the frame.
    SDL_Color at(int x, int y) const {
        Uint32 v = 0;
        std::memcpy(&v, static_cast<const Uint8*>(frame->pixels) + y * frame->pitch + x * 4, 4);
        SDL_Color c{};
        SDL_GetRGBA(v, frame->format, &c.r, &c.g, &c.b, &c.a);
        return c;
    }
    void expectColor(int x, int y, SDL_Color want, const char* what) const {
        const SDL_Color got = at(x, y);
        // Allows a difference of 8 per channel for rounding and filtering; alpha is not compared.
        const auto near = [](int a, int b) { return std::abs(a - b) <= 8; };
        EXPECT_TRUE(near(got.r, want.r) && near(got.g, want.g) && near(got.b, want.b))
            << what << " at " << x << "," << y << ": got " << int(got.r) << "," << int(got.g) << ","
            << int(got.b);
    }

    fs::path assets;
    World world;
    SDL_Surface* frame = nullptr;
};

TEST_F(Renderer, LetterboxesTheCameraBackgroundWithBlackBars) {
    // The picture is 108 wide at this height, so each bar takes (400 - 108) / 2 = 146 pixels.
    draw(400, 234);
    expectColor(5, 117, kBlack, "left bar");
    expectColor(394, 117, kBlack, "right bar");
    expectColor(200, 117, kSky, "picture");
    expectColor(200, 2, kSky, "top of the picture");
}

TEST_F(Renderer, DrawsSpritesWithFlipRotationAndTint) {
    // The sprite spans 46.8 pixels around (54, 117); its white half is on the left.
    Sprite* s = sprite("Half", {});
    draw();
    // The halves run from 30.6 to 54 and from 54 to 77.4, so 42 and 66 lie near their middles.
    expectColor(42, 117, kWhite, "left half");
    expectColor(66, 117, kSky, "right half");

    s->flipX = true;
    draw();
    expectColor(42, 117, kSky, "flipped left half");
    expectColor(66, 117, kWhite, "flipped right half");

    s->flipX = false;
    s->object().setRotation(90.0f); // anticlockwise: the left half goes to the bottom
    draw();
    // Pixel rows count downwards, so 105 is above the centre and 129 below it.
    expectColor(54, 105, kSky, "turned top half");
    expectColor(54, 129, kWhite, "turned bottom half");

    s->object().setRotation(0.0f);
    // The tint multiplies the sprite's white, which leaves pure green.
    s->color = {0.0f, 1.0f, 0.0f, 1.0f};
    draw();
    expectColor(42, 117, {0, 255, 0, 255}, "tinted");

    s->setEnabled(false);
    draw();
    expectColor(42, 117, kSky, "disabled");
}

// An opaque sprite drawn first spares the background's fill only where it covers the whole view.
TEST_F(Renderer, FillsTheBackgroundAroundAnOpaqueSpriteDrawnFirst) {
    Sprite* s = sprite("White", {});
    s->sprite = {"test/white"};
    // The same scene is drawn twice, so that anything wrongly kept from the first draw would show
    // in the second.
    for (int n = 0; n < 2; ++n) {
        draw();
        expectColor(54, 117, kWhite, "sprite");
        expectColor(5, 117, kSky, "left of it");
        expectColor(54, 5, kSky, "above it");
    }
    // 20 units are 468 pixels, more than the view's 234, so no background is left to see.
    s->size = {20.0f, 20.0f};
    draw();
    expectColor(5, 5, kWhite, "covered corner");
    s->size = {2.0f, 2.0f};
    draw();
    expectColor(5, 117, kSky, "uncovered again");
}

TEST_F(Renderer, SortsSpritesByOrderThenHierarchy) {
    // Created first, so the hierarchy alone would put it underneath; its order of 1 lifts it above
    // Below.
    Sprite* top = sprite("Top", {});
    top->color = {0.0f, 0.0f, 1.0f, 1.0f};
    top->sortingOrder = 1;
    Sprite* below = sprite("Below", {});
    below->color = {0.0f, 1.0f, 0.0f, 1.0f};
    draw();
    expectColor(42, 117, {0, 0, 255, 255}, "higher order on top");

    below->sortingOrder = 1;
    draw();
    expectColor(42, 117, {0, 255, 0, 255}, "equal orders: later in the hierarchy on top");
}

TEST_F(Renderer, DrawsParticlesAsSoftDots) {
    WorldObject* o = world.createObject("Sparks");
    auto* fx = o->addComponent<ParticleEffect>();
    // Ten frames at 120 per second emit about 20 dots; with no speed and a life of 10 s they pile
    // up at the centre.
    fx->emissionRate = 120.0f;
    fx->lifetime = 10.0f;
    fx->startSpeed = 0.0f;
    // One unit is 23.4 pixels, a radius of 11.7, so the check 18 pixels below the centre falls
    // outside the dots.
    fx->startSize = fx->endSize = 1.0f;
    fx->startColor = fx->endColor = {0.0f, 1.0f, 0.0f, 1.0f};
    for (int i = 0; i < 10; ++i) {
        world.frame(1.0f / 60.0f, {});
    }
    ASSERT_GT(fx->particleCount(), 0);
    draw();
    expectColor(54, 117, {0, 255, 0, 255}, "the dots' centre");
    expectColor(54, 135, kSky, "beyond the dots' edge");
}

TEST_F(Renderer, DrawsWidgetsOverTheWorldWithTheirFill) {
    sprite("Half", {});
    Image* image = fullScreenImage({0.0f, 0.0f, 1.0f, 1.0f});
    draw();
    expectColor(42, 117, {0, 0, 255, 255}, "widget over sprite");

    image->fillMethod = "horizontal";
    // Half of 108 pixels fills up to x = 54. The points checked at y = 60 also lie above the
    // sprite, which starts near y = 94.
    image->fillAmount = 0.5f;
    draw();
    expectColor(20, 60, {0, 0, 255, 255}, "filled left half");
    expectColor(90, 60, kSky, "empty right half");

    image->fillMethod = "radial";
    // The quarter turn runs clockwise from twelve o'clock, so only the upper right part is filled.
    image->fillAmount = 0.25f;
    draw();
    expectColor(80, 40, {0, 0, 255, 255}, "first quarter turn from the top");
    expectColor(20, 40, kSky, "top left");
    expectColor(80, 200, kSky, "bottom right");

    image->fillMethod = "vertical";
    // A quarter of 234 is 58.5 rows, and origin 1 counts them from the top.
    image->fillAmount = 0.25f;
    image->fillOrigin = 1;
    draw();
    expectColor(54, 20, {0, 0, 255, 255}, "filled from the top");
    expectColor(54, 100, kSky, "below the fill");
}

TEST_F(Renderer, DrawsTextInsideItsRect) {
    // Without the default font's file the test is skipped, not failed, as the result would depend
    // on the machine's fonts.
    if (!fs::exists(Text::fontPath(Text::kDefaultFont))) {
        GTEST_SKIP() << "no font at " << Text::fontPath(Text::kDefaultFont);
    }
    WorldObject* o = world.createObject("Label");
    auto* r = o->addComponent<UIRect>();
    r->size = {800.0f, 300.0f};
    auto* text = o->addComponent<Text>();
    text->text = "HH";
    text->size = 250.0f;
    text->color = {1.0f, 1.0f, 1.0f, 1.0f};
    // Half the reference size, so the 800 x 300 rect becomes 400 x 150 pixels around (270, 585): x
    // from 70 to 470 and y from 510 to 660, the limits used below.
    draw(540, 1170);
    int lit = 0;
    int outside = 0;
    // Sampling every third pixel both ways still hits the strokes of letters this large, with a
    // ninth of the reads.
    for (int y = 0; y < 1170; y += 3) {
        for (int x = 0; x < 540; x += 3) {
            // The background has no green, so a high green value means white text.
            if (at(x, y).g > 128) {
                const bool inRect = x >= 70 && x < 470 && y >= 510 && y < 660;
                (inRect ? lit : outside) += 1;
            }
        }
    }
    EXPECT_GT(lit, 50);
    EXPECT_EQ(outside, 0);
}

} // namespace
} // namespace updraft
