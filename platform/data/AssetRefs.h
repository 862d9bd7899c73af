#pragma once

#include <string>

namespace updraft {

// A sprite asset by name: assets/sprites/<name>.svg.
struct SpriteRef {
    std::string name;
    explicit operator bool() const { return !name.empty(); }
    bool operator==(const SpriteRef&) const = default;
};

// A sound clip by name; the game makes its clips at start-up and registers them with the mixer.
struct ClipRef {
    std::string name;
    explicit operator bool() const { return !name.empty(); }
    bool operator==(const ClipRef&) const = default;
};

} // namespace updraft
