/*
 * Runs backdrop layers and picture scaling inside a PlayerWorld and compares the resulting
 * transforms with hand-worked values. The Backdrop fixture builds its layer inactive, so a test
 * can change fields first and then call start, which zeroes the clock and activates it. Scroll
 * checks derive the expected height from Time::time(), so they depend on that reset. The Fit tests
 * apply a SizeScaler to a sprite of known size, and both groups also call checkLoaded directly on
 * incomplete setups.
 */
#include "PlayerTestWorld.h"
#include "game/player/BgRepeat.h"
#include "game/player/SizeScaler.h"
#include "platform/media/Sprite.h"

#include <gtest/gtest.h>

namespace updraft::test {
namespace {

// A balloon run with a backdrop holder and one layer in it.
class Backdrop : public ::testing::Test {
protected:
    Backdrop() {
        game.freezeBalloon();
        holder = game.world.createObject("Backdrop");
        WorldObject* o = game.world.createObject("Far", holder);
        o->setActive(false);
        layer = o->addComponent<BgRepeat>();
        layer->scene = holder;
        layer->balloon = &game.balloon->object();
        layer->multiplier = 0.5f;
    }
    // The time scale is static and outlives the fixture, so it is put back for whichever test runs
    // next.
    ~Backdrop() override { Time::setTimeScale(1.0f); }
    // Starts the layer with the game time at zero, as on a fresh screen.
    void start() {
        Time::reset();
        layer->object().setActive(true);
        game.frames(1);
    }
    // Positions are read relative to the holder, so the holder's own scale does not enter the
    // numbers.
    float y() const { return layer->object().localPosition().y; }
    float x() const { return layer->object().localPosition().x; }

    PlayerWorld game;
    WorldObject* holder = nullptr;
    BgRepeat* layer = nullptr;
};

// At 0.5 units/s on a 16-unit tile the layer goes down to just above -16 over 32 s, then starts at 0.
TEST_F(Backdrop, ScrollsAcrossATileHeightAndWrapsToTheTop) {
    start();
    EXPECT_NEAR(y(), -0.5f / 60.0f, 1e-4f);
    // With the frame run by start, about 31.92 s have passed and y is near -15.96. Another 0.2 s
    // makes the distance about 16.06, past one tile, so y comes back as 16 - 16.06 = -0.06.
    game.seconds(31.9f);
    EXPECT_NEAR(y(), -0.5f * static_cast<float>(Time::time()), 1e-3f);
    EXPECT_LT(y(), -15.9f);
    game.seconds(0.2f);
    EXPECT_NEAR(y(), 16.0f - 0.5f * static_cast<float>(Time::time()), 1e-3f);
    EXPECT_GT(y(), -0.1f);
}

TEST_F(Backdrop, TileHeightFollowsTheScenesVerticalScale) {
    // The scale must be set before start, as the height is checked after the first frame: 16 *
    // 0.75 = 12. That tile wraps after 24 s, so at about 24.52 s y is near 12 - 12.26 = -0.26.
    holder->setLocalScale({1.0f, 0.75f, 1.0f});
    start();
    EXPECT_FLOAT_EQ(layer->spriteHeight, 12.0f);
    game.seconds(24.5f);
    EXPECT_NEAR(y(), 12.0f - 0.5f * static_cast<float>(Time::time()), 1e-3f);
}

TEST_F(Backdrop, PauseHoldsTheLayerAndSlowMotionSlowsIt) {
    start();
    game.seconds(2.0f);
    const float before = y();
    Time::setTimeScale(0.0f);
    game.seconds(3.0f);
    EXPECT_FLOAT_EQ(y(), before);
    Time::setTimeScale(0.2f);
    game.seconds(1.0f);
    // One second at a time scale of 0.2 is 0.2 s of game time, and at 0.5 units/s that is 0.1
    // units.
    EXPECT_NEAR(y(), before - 0.1f, 1e-3f);
}

// The far layer moves a tenth of the balloon's sideways distance the other way, and holds while the
// balloon is down; the scroll goes on.
TEST_F(Backdrop, FarLayerShiftsAgainstTheBalloonAndHoldsWhileItIsDown) {
    layer->backBg = true;
    start();
    game.placeBalloon({1.5f, 0.0f, 0.0f});
    game.frames(1);
    EXPECT_FLOAT_EQ(x(), -0.15f);
    game.balloon->balloonAlive = false;
    // A layer still following the balloon would go to 0.15 here, so an unchanged -0.15 shows that
    // it holds.
    game.placeBalloon({-1.5f, 0.0f, 0.0f});
    const float before = y();
    game.frames(2);
    EXPECT_FLOAT_EQ(x(), -0.15f);
    EXPECT_LT(y(), before);
}

TEST_F(Backdrop, MenuAndNearLayersOnlyScroll) {
    layer->backBg = true;
    // Each half clears one condition: first a back layer in a menu, then a layer that is neither.
    // The balloon stays at 1.5 throughout, so a shift would show as -0.15.
    layer->menu = true;
    start();
    game.placeBalloon({1.5f, 0.0f, 0.0f});
    game.frames(1);
    EXPECT_FLOAT_EQ(x(), 0.0f);
    layer->menu = false;
    layer->backBg = false;
    game.frames(1);
    EXPECT_FLOAT_EQ(x(), 0.0f);
}

TEST_F(Backdrop, LoadCheckNamesEachMissingPiece) {
    layer->scene = nullptr;
    layer->spriteHeight = 0.0f;
    layer->backBg = true;
    layer->balloon = nullptr;
    std::vector<std::string> problems;
    layer->checkLoaded(problems);
    // The whole list is compared, so the wording and the order of the messages both count.
    EXPECT_EQ(problems,
              (std::vector<std::string>{"spriteHeight must be above 0, is 0.000000",
                                        "scene is required (the holder whose vertical scale sizes the tile)",
                                        "backBg needs the balloon to shift against"}));
}

struct FitCase {
    bool xEvenY;
    bool showRender;
    Vec3 scale;
};

class Fit : public ::testing::TestWithParam<FitCase> {};

// The reference screen 1080 x 2340 with a camera half-height of 5 shows 10 units high and 4.615 wide.
TEST_P(Fit, FitsThePictureToTheReferenceView) {
    const FitCase c = GetParam();
    PlayerWorld game;
    WorldObject* sky = game.world.createObject("Sky");
    sky->setActive(false);
    // A starting scale other than 1 shows that the scaler replaces the old scale instead of
    // multiplying it.
    sky->setLocalScale({3.0f, 3.0f, 1.0f});
    Sprite* picture = sky->addComponent<Sprite>();
    picture->size = {4.0f, 8.0f, 0.0f};
    auto* scaler = sky->addComponent<SizeScaler>();
    scaler->xEvenY = c.xEvenY;
    scaler->showRender = c.showRender;
    sky->setActive(true);
    game.frames(1);
    EXPECT_NEAR(sky->localScale().x, c.scale.x, 1e-3f);
    EXPECT_NEAR(sky->localScale().y, c.scale.y, 1e-3f);
    EXPECT_NEAR(sky->localScale().z, c.scale.z, 1e-3f);
    EXPECT_EQ(picture->enabled(), c.showRender);
}

// Stretched fits each axis by itself: 4.615 / 4 = 1.154 across and 10 / 8 = 1.25 up, with z at 1.
// Even uses the vertical 1.25 on all three axes.
INSTANTIATE_TEST_SUITE_P(
    StretchedAndEven, Fit,
    ::testing::Values(FitCase{false, true, {10.0f / 2340.0f * 1080.0f / 4.0f, 1.25f, 1.0f}},
                      FitCase{true, false, {1.25f, 1.25f, 1.25f}}),
    [](const testing::TestParamInfo<FitCase>& info) {
        return std::string(info.param.xEvenY ? "even" : "stretched");
    });

TEST(Fit, LoadCheckWantsAPictureWithASize) {
    PlayerWorld game;
    WorldObject* sky = game.world.createObject("Sky");
    auto* scaler = sky->addComponent<SizeScaler>();
    std::vector<std::string> problems;
    // The list is not cleared between the two calls, so the final count covers both the absent
    // sprite and the sprite of zero height.
    scaler->checkLoaded(problems);
    sky->addComponent<Sprite>()->size = {4.0f, 0.0f, 0.0f};
    scaler->checkLoaded(problems);
    EXPECT_EQ(problems.size(), 2u);
}

} // namespace
} // namespace updraft::test
