/*
 * Provides a colour value that is opaque white by default, with component-wise tinting and
 * blending.
 */
#pragma once

namespace updraft {

// A colour with components in 0 .. 1.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr bool operator==(const Color&) const = default;
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
};

// t is not clamped, unlike in lerp(): a value above 1 goes past b.
constexpr Color lerpColor(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

} // namespace updraft
