#pragma once

#include "platform/world/Input.h"

#include <deque>
#include <optional>
#include <string_view>

namespace updraft {

// The keys a desktop player steers with.
enum class GameKey { Left, Right, Up, Down, Space, Back };

// Turns keys into the pointer gestures a finger would make, so the game reads a key's swipe exactly as
// a drag: Left / Right / Up / Down are a press in the middle of the screen and a release a swipe's length
// away in the next frame, Space is two taps in four frames (a double tap), Back is the back key. The
// gestures wait while the real pointer is held, and buttons never see them (a swipe that starts over a
// menu button must not press it).
class KeyGestures {
public:
    // Reference pixels: the middle of the screen (off the exact centre, which the steering reads as "no
    // press") and a swipe about one world unit long.
    static constexpr float kOriginX = 540.5f;
    static constexpr float kOriginY = 1170.5f;
    static constexpr float kSwipe = 240.0f;

    // Left, Right, Up, Down, A, D, W, S, Space, P and Escape, as the runner's `key` command names them.
    static std::optional<GameKey> named(std::string_view name);

    void press(GameKey key);
    // Puts the next step of the queued gestures into this frame's input.
    void apply(InputFrame& frame);
    bool idle() const { return steps_.empty() && !back_; }

private:
    struct Step {
        bool down;
        float x;
        float y;
    };

    void queueGesture(float dx, float dy);

    std::deque<Step> steps_;
    bool back_ = false;
};

} // namespace updraft
