#pragma once

#include "platform/core/Color.h"
#include "platform/core/Vec3.h"
#include "platform/data/AssetRefs.h"
#include "platform/media/Tintable.h"
#include "platform/world/Component.h"

#include <cstdint>

namespace updraft {

// An SVG drawn in the world at its object's position, rotation and scale. Shown while live.
class Sprite : public Component, public Tintable {
public:
    // SVG pixels per world unit when the sprite takes its size from the file.
    static constexpr float kSvgPixelsPerUnit = 100.0f;

    SpriteRef sprite;
    Color color{};
    bool flipX = false;
    bool flipY = false;
    // Higher orders are drawn over lower ones; equal orders in hierarchy order.
    int sortingOrder = 0;
    // World width and height before the object's scale; (0, 0) takes the SVG's own size, and a single 0
    // side follows the SVG's aspect.
    Vec3 size{};

    // How the window drew it last: a sprite drawn alike two frames running gets a raster made for exactly
    // that. Kept by the drawing backend; not a field.
    struct Drawn {
        int w = 0;
        int h = 0;
        uint32_t rgba = 0;
        int flip = 0;
        bool operator==(const Drawn&) const = default;
    };
    mutable Drawn drawn;

    Color tint() const override { return color; }
    void setTint(Color c) override { color = c; }

    // The drawn width and height in world units (before scale), given the SVG's width and height.
    Vec3 worldSize(float svgWidth, float svgHeight) const;
};

} // namespace updraft
