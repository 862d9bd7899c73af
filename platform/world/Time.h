#pragma once

#include <cstdint>

namespace updraft {

// Frame time of the running world. All game timers and movements use the scaled delta.
class Time {
public:
    static float deltaTime() { return delta_; }
    static float unscaledDeltaTime() { return unscaledDelta_; }
    // Game time: the sum of the scaled deltas since the app started.
    static double time() { return time_; }
    static double unscaledTime() { return unscaledTime_; }
    static float timeScale() { return timeScale_; }
    static void setTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
    static uint64_t frameCount() { return frameCount_; }
    static int targetFrameRate() { return targetFrameRate_; }
    static void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }

    // Longest frame the game is ever shown, so that a stall does not make objects jump.
    static constexpr float kMaxDelta = 1.0f / 3.0f;

    // Called by the world at the start of each frame.
    static void advance(float unscaledDelta);
    static void reset();

private:
    static inline float delta_ = 0.0f;
    static inline float unscaledDelta_ = 0.0f;
    static inline double time_ = 0.0;
    static inline double unscaledTime_ = 0.0;
    static inline float timeScale_ = 1.0f;
    static inline uint64_t frameCount_ = 0;
    static inline int targetFrameRate_ = 60;
};

} // namespace updraft
