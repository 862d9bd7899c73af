/*
 * Turns key presses into queued pointer steps and feeds them into the input one per frame. press
 * fills the queue and apply empties it from the front, so the gestures of keys pressed in quick
 * succession play one after another.
 */
#include "platform/world/KeyGestures.h"

#include <array>
#include <utility>

namespace updraft {

std::optional<GameKey> KeyGestures::named(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, GameKey>, 11> kNames{{
        {"Left", GameKey::Left},
        {"A", GameKey::Left},
        {"Right", GameKey::Right},
        {"D", GameKey::Right},
        {"Up", GameKey::Up},
        {"W", GameKey::Up},
        {"Down", GameKey::Down},
        {"S", GameKey::Down},
        {"Space", GameKey::Space},
        {"P", GameKey::Back},
        {"Escape", GameKey::Back},
    }};
    for (const auto& [keyName, key] : kNames) {
        if (keyName == name) {
            return key;
        }
    }
    return std::nullopt;
}

void KeyGestures::queueGesture(float dx, float dy) {
    // Left, for example, presses at (540.5, 1170.5) and releases at (300.5, 1170.5) in the next
    // free frame.
    steps_.push_back({true, kOriginX, kOriginY});
    steps_.push_back({false, kOriginX + dx, kOriginY + dy});
}

// Screen y grows downward.
void KeyGestures::press(GameKey key) {
    switch (key) {
    case GameKey::Left:
        queueGesture(-kSwipe, 0.0f);
        break;
    case GameKey::Right:
        queueGesture(kSwipe, 0.0f);
        break;
    case GameKey::Up:
        queueGesture(0.0f, -kSwipe);
        break;
    case GameKey::Down:
        queueGesture(0.0f, kSwipe);
        break;
    case GameKey::Space:
        queueGesture(0.0f, 0.0f);
        queueGesture(0.0f, 0.0f);
        break;
    case GameKey::Back:
        back_ = true;
        break;
    }
}

void KeyGestures::apply(InputFrame& frame) {
    // Back does not wait in the queue, so it gets through even while the real pointer is held; two
    // presses before one apply count as one.
    if (back_) {
        frame.backWentDown = true;
        back_ = false;
    }
    // The step stays queued on a frame with real pointer activity, so the two never mix in one
    // frame.
    if (steps_.empty() || frame.pointerHeld || frame.pointerWentDown || frame.pointerWentUp) {
        return;
    }
    const Step step = steps_.front();
    steps_.pop_front();
    frame.pointerWentDown = step.down;
    frame.pointerWentUp = !step.down;
    frame.pointerHeld = step.down;
    frame.pointerX = step.x;
    frame.pointerY = step.y;
    frame.fromKeys = true;
}

} // namespace updraft
