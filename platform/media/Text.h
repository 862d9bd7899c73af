#pragma once

#include "platform/core/Color.h"
#include "platform/media/ChoiceString.h"
#include "platform/media/Tintable.h"
#include "platform/world/Component.h"

#include <array>
#include <string>
#include <string_view>

namespace updraft {

struct TextAlignments {
    static constexpr std::array<std::string_view, 3> values{"center", "left", "right"};
};
using TextAlignment = ChoiceString<TextAlignments>;

// A line (or a few wrapped lines) of text drawn in its object's UIRect, centred vertically. Without a
// UIRect on the object it is not drawn.
class Text : public Component, public Tintable {
public:
    static constexpr const char* kDefaultFont = "Comfortaa-Bold";
    static constexpr const char* kDefaultFontDir = "/usr/share/fonts/truetype/comfortaa";

    std::string text;
    std::string font = kDefaultFont;
    // Reference pixels.
    float size = 60.0f;
    Color color{};
    TextAlignment alignment;

    Color tint() const override { return color; }
    void setTint(Color c) override { color = c; }

    // <dir>/<font>.ttf, the folder being $UPDRAFT_FONT_DIR when set; "" for a name that is not a plain
    // file name (it must not reach outside the folder).
    static std::string fontPath(const std::string& font);
};

} // namespace updraft
