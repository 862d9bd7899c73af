/*
 * Keeps a queue with one slot for each coming frame, which next empties from the front. Pointer
 * events and the back key are placed separately, so a slot can carry both. Pointer position and
 * held state outlast the slots, and a frame without an event repeats them.
 */
#include "tools/sim/SimInput.h"

namespace updraft::sim {

void SimInput::queuePointer(bool down, Vec3 world) {
    size_t at = 0;
    // Finds the slot after the last one with a pointer event. After back() alone that is slot 0,
    // so a press shares its frame with the back key; a release then gets slot 1.
    for (size_t n = frames_.size(); n > 0; --n) {
        if (frames_[n - 1].pointer) {
            at = n;
            break;
        }
    }
    if (at == frames_.size()) {
        frames_.emplace_back();
    }
    frames_[at].pointer = PointerEvent{down, world};
}

void SimInput::back() {
    if (frames_.empty()) {
        frames_.emplace_back();
    }
    frames_.front().back = true;
}

InputFrame SimInput::next(const ToScreen& toScreen, const OverlayTakes& overlayTakes) {
    InputFrame frame;
    if (!frames_.empty()) {
        Slot slot = frames_.front();
        frames_.pop_front();
        frame.backWentDown = slot.back;
        if (slot.pointer) {
            Vec3 screen = toScreen(slot.pointer->world);
            x_ = screen.x;
            y_ = screen.y;
            bool down = slot.pointer->down;
            // An event the overlay takes still moves the pointer, but leaves held_ as it was.
            if (!overlayTakes(down, x_, y_)) {
                frame.pointerWentDown = down;
                frame.pointerWentUp = !down;
                held_ = down;
            }
        }
    }
    frame.pointerHeld = held_;
    frame.pointerX = x_;
    frame.pointerY = y_;
    return frame;
}

} // namespace updraft::sim
