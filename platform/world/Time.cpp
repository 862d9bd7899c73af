/*
 * Advances the game clocks. A 2 s stall at half speed counts as 1/3 s unscaled and 1/6 s scaled; a
 * negative delta counts as 0.
 */
#include "platform/world/Time.h"

#include <algorithm>

namespace updraft {

void Time::advance(float unscaledDelta) {
    unscaledDelta_ = std::clamp(unscaledDelta, 0.0f, kMaxDelta);
    delta_ = unscaledDelta_ * timeScale_;
    time_ += delta_;
    unscaledTime_ += unscaledDelta_;
    ++frameCount_;
}

void Time::reset() {
    delta_ = 0.0f;
    unscaledDelta_ = 0.0f;
    time_ = 0.0;
    unscaledTime_ = 0.0;
    timeScale_ = 1.0f;
    frameCount_ = 0;
    targetFrameRate_ = 60;
}

} // namespace updraft
