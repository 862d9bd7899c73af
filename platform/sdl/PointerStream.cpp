/*
 * Gives each press one owner, the outside services or the game, and builds the InputFrame the game
 * reads. press() settles the owner and release() clears it for the next press. beginFrame() has to
 * run before a frame's events are fed in, or the game would see the last frame's press again.
 */
#include "platform/sdl/PointerStream.h"

#include "platform/services/Services.h"

namespace updraft {

void PointerStream::beginFrame() {
    frame_.pointerWentDown = false;
    frame_.pointerWentUp = false;
    frame_.backWentDown = false;
}

void PointerStream::press(Vec3 p) {
    if (gameHasPress_ || overlayHasPress_) {
        return;
    }
    overlayHasPress_ = Services::pointerDown(p.x, p.y);
    gameHasPress_ = !overlayHasPress_;
    if (gameHasPress_) {
        frame_.pointerX = p.x;
        frame_.pointerY = p.y;
        frame_.pointerWentDown = true;
        frame_.pointerHeld = true;
    }
}

void PointerStream::release(Vec3 p) {
    if (!gameHasPress_ && !overlayHasPress_) {
        return;
    }
    // The services hear of every release that ends a press, including one the game owns.
    const bool consumed = Services::pointerUp(p.x, p.y);
    const bool toGame = gameHasPress_ && !consumed;
    gameHasPress_ = false;
    overlayHasPress_ = false;
    if (toGame) {
        frame_.pointerX = p.x;
        frame_.pointerY = p.y;
        frame_.pointerWentUp = true;
        frame_.pointerHeld = false;
    }
}

void PointerStream::move(Vec3 p) {
    // While a service screen holds the press, the game's pointer stays where it was.
    if (overlayHasPress_) {
        return;
    }
    frame_.pointerX = p.x;
    frame_.pointerY = p.y;
}

void PointerStream::cancel() {
    // With no press down, release() returns at once, so cancelling twice is harmless.
    release({frame_.pointerX, frame_.pointerY, 0.0f});
}

} // namespace updraft
