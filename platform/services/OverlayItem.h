#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace updraft {

struct OverlayColor {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;
};

// Reference pixels of the 1080 x 2340 portrait screen, origin at the top left, y pointing down.
struct OverlayRect {
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;

    bool contains(float px, float py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};

// One thing an overlay shows: a filled rectangle with optional text drawn centred in it.
struct OverlayItem {
    OverlayRect rect;
    OverlayColor fill;
    std::string text;
    float textSize = 0.0f;
    OverlayColor textColor;
    bool isButton = false;

    static OverlayItem box(OverlayRect rect, OverlayColor fill) { return {rect, fill, {}, 0.0f, {}, false}; }
    static OverlayItem label(OverlayRect rect, std::string text, float size, OverlayColor color) {
        return {rect, {0, 0, 0, 0}, std::move(text), size, color, false};
    }
    static OverlayItem button(OverlayRect rect, OverlayColor fill, std::string text, float size,
                              OverlayColor color) {
        return {rect, fill, std::move(text), size, color, true};
    }
};

} // namespace updraft
