#pragma once

#include "platform/core/Vec3.h"

namespace updraft {

// What the player did in this frame. Positions are screen pixels of the window (or of the reference
// resolution in headless runs), origin top left.
struct InputFrame {
    bool pointerWentDown = false;
    bool pointerWentUp = false;
    bool pointerHeld = false;
    float pointerX = 0.0f;
    float pointerY = 0.0f;
    bool backWentDown = false;
    // The pointer events of this frame are a key's gesture (see KeyGestures); buttons ignore them.
    bool fromKeys = false;
};

class Input {
public:
    static bool pointerDown() { return frame_.pointerWentDown; }
    static bool pointerUp() { return frame_.pointerWentUp; }
    static bool pointerHeld() { return frame_.pointerHeld; }
    static Vec3 pointerPosition() { return {frame_.pointerX, frame_.pointerY, 0.0f}; }
    static bool backDown() { return frame_.backWentDown; }
    static bool fromKeys() { return frame_.fromKeys; }

    static const InputFrame& frame() { return frame_; }
    static void setFrame(const InputFrame& f) { frame_ = f; }

private:
    static inline InputFrame frame_{};
};

} // namespace updraft
