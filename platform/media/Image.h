#pragma once

#include "platform/core/Color.h"
#include "platform/core/Vec3.h"
#include "platform/data/AssetRefs.h"
#include "platform/media/ChoiceString.h"
#include "platform/media/Tintable.h"
#include "platform/world/Component.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace updraft {

struct FillMethods {
    static constexpr std::array<std::string_view, 4> values{"none", "horizontal", "vertical", "radial"};
};
using FillMethod = ChoiceString<FillMethods>;

// A sprite (or a plain rectangle of its colour when it has none) filling its object's UIRect, possibly
// only in part: a fill amount of 0.5 shows the left half, the bottom half, or half a turn of a clock
// hand. Without a UIRect on the object it is not drawn.
class Image : public Component, public Tintable {
public:
    SpriteRef sprite;
    Color color{};
    FillMethod fillMethod;
    float fillAmount = 1.0f;
    // Horizontal: 0 from the left, 1 from the right. Vertical: 0 from the bottom, 1 from the top.
    // Radial (always clockwise): 0 from the top, 1 right, 2 bottom, 3 left.
    int fillOrigin = 0;
    // Fits the sprite's aspect inside the rect instead of stretching it.
    bool preserveAspect = false;

    Color tint() const override { return color; }
    void setTint(Color c) override { color = c; }

    // The visible part as a triangle fan in the unit square (x right, y down; a point is also its own
    // texture coordinate): triangles (p0, p[i], p[i+1]). Empty when nothing shows.
    static void fillFan(const std::string& method, float amount, int origin, std::vector<Vec3>& out);
    // True when the whole image shows, so it can be drawn as a plain rectangle.
    bool filledWhole() const;
};

} // namespace updraft
