/*
 * Checks how presses, moves and releases become the pointer state of a frame, and who gets them
 * when a service screen is open. The press decides: whichever of game or service screen takes it
 * also gets its release, even if the screen opens or closes in between. Each test feeds one
 * PointerStream, where beginFrame() clears the went-down and went-up marks while a held press
 * stays held. The fake ads service is installed globally and supplies the service screen.
 */
#include "platform/sdl/PointerStream.h"
#include "platform/services/AdsService.h"
#include "platform/services/Overlay.h"
#include "platform/services/ServiceSet.h"
#include "platform/services/Services.h"

#include <gtest/gtest.h>

#include <memory>

namespace updraft {
namespace {

// An ads service whose only job is a service screen with one button at the top left.
class ScreenAds : public AdsService {
public:
    ScreenAds() {
        // The callback keeps a pointer to this object, which must therefore stay where it is;
        // SetUp() holds it by unique_ptr.
        screen.addButton(OverlayItem::button({0, 0, 500, 500}, {}, "Close", 40, {}), [this] { ++closes; });
    }
    bool consentRecorded() const override { return true; }
    void recordConsent(bool) override {}
    void initialize() override {}
    bool rewardedReady() const override { return false; }
    void showRewarded(Outcome) override {}
    std::vector<Overlay*> overlays() override { return {&screen}; }

    Overlay screen;
    int closes = 0;
};

class Pointer : public ::testing::Test {
protected:
    void SetUp() override {
        ServiceSet set;
        auto a = std::make_unique<ScreenAds>();
        // Taken before the move: the installed set owns the object from then on, and this pointer
        // serves until TearDown() resets the services.
        ads = a.get();
        set.ads = std::move(a);
        Services::install(std::move(set));
    }
    void TearDown() override { Services::reset(); }

    ScreenAds* ads = nullptr;
    PointerStream pointer;
};

TEST_F(Pointer, CountsEachPressOnce) {
    pointer.press({100, 200});
    pointer.press({100, 200}); // the same finger seen through a second event stream
    EXPECT_TRUE(pointer.frame().pointerWentDown);
    EXPECT_TRUE(pointer.frame().pointerHeld);
    EXPECT_FLOAT_EQ(pointer.frame().pointerY, 200.0f);

    pointer.beginFrame();
    EXPECT_FALSE(pointer.frame().pointerWentDown);
    EXPECT_TRUE(pointer.frame().pointerHeld);
    pointer.move({150, 250});
    pointer.release({160, 260});
    pointer.release({160, 260});
    EXPECT_TRUE(pointer.frame().pointerWentUp);
    EXPECT_FALSE(pointer.frame().pointerHeld);
    EXPECT_FLOAT_EQ(pointer.frame().pointerX, 160.0f);

    pointer.beginFrame();
    pointer.release({0, 0});
    EXPECT_FALSE(pointer.frame().pointerWentUp) << "a release with no press is dropped";
}

TEST_F(Pointer, AServiceScreenTakesThePressAndItsRelease) {
    ads->screen.show();
    pointer.press({100, 100});
    pointer.move({120, 120});
    EXPECT_FALSE(pointer.frame().pointerWentDown);
    EXPECT_FLOAT_EQ(pointer.frame().pointerX, 0.0f)
        << "the game's pointer does not follow a press it never got";
    // Press and release both lie on the button, so they make one click on Close.
    pointer.release({100, 100});
    EXPECT_FALSE(pointer.frame().pointerWentUp);
    EXPECT_EQ(ads->closes, 1);

    // The screen closes while its press is down: the release still does not reach the game.
    pointer.beginFrame();
    pointer.press({100, 100});
    ads->screen.hide();
    pointer.release({100, 100});
    EXPECT_FALSE(pointer.frame().pointerWentDown);
    EXPECT_FALSE(pointer.frame().pointerWentUp);
}

TEST_F(Pointer, AGamePressKeepsItsReleaseWhenAScreenOpensMeanwhile) {
    // No screen is open yet, so this press is the game's; its release lies on the Close button and
    // still must not click it.
    pointer.press({700, 700});
    ads->screen.show();
    pointer.release({100, 100});
    EXPECT_TRUE(pointer.frame().pointerWentUp);
    EXPECT_EQ(ads->closes, 0);
}

TEST_F(Pointer, CancelEndsAHeldPressWhereThePointerIs) {
    pointer.press({300, 400});
    pointer.beginFrame();
    pointer.move({310, 420});
    // cancel() takes no position, so the release is reported where the last move left the pointer,
    // at y = 420.
    pointer.cancel();
    EXPECT_TRUE(pointer.frame().pointerWentUp);
    EXPECT_FALSE(pointer.frame().pointerHeld);
    EXPECT_FLOAT_EQ(pointer.frame().pointerY, 420.0f);
    pointer.beginFrame();
    pointer.cancel();
    EXPECT_FALSE(pointer.frame().pointerWentUp) << "cancelling twice is harmless";
}

} // namespace
} // namespace updraft
