#pragma once

#include "platform/core/Vec3.h"
#include "platform/world/Input.h"

namespace updraft {

// The game's one pointer, fed with presses and releases in reference pixels. The outside services'
// screens get each press first; a press one of them took, and its release, never reach the game. A
// second press while one is down, or a release with none, is ignored, so a press is never counted twice.
class PointerStream {
public:
    // Forgets what went down or up in the last frame; position and held state stay.
    void beginFrame();
    void press(Vec3 referencePixels);
    void release(Vec3 referencePixels);
    void move(Vec3 referencePixels);
    // Ends a press that will never get its release (the window lost focus), where the pointer last was.
    void cancel();

    const InputFrame& frame() const { return frame_; }

private:
    InputFrame frame_;
    bool gameHasPress_ = false;
    bool overlayHasPress_ = false;
};

} // namespace updraft
