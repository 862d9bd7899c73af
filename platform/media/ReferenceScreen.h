#pragma once

namespace updraft {

// The portrait screen the game is laid out for; windows of other sizes show it scaled, with bars.
struct ReferenceScreen {
    static constexpr float kWidth = 1080.0f;
    static constexpr float kHeight = 2340.0f;
};

} // namespace updraft
