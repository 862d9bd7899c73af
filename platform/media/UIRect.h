#pragma once

#include "platform/core/Vec3.h"
#include "platform/world/Component.h"

namespace updraft {

// A rectangle in reference pixels of the screen, origin top left, y down.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;

    bool contains(float px, float py) const { return px >= x && px < x + w && py >= y && py < y + h; }
    bool operator==(const Rect&) const = default;
};

// Lays out a screen-space widget against its parent's rect (the nearest ancestor with a UIRect, or the
// whole reference screen). The anchors pick a point or a span of the parent (0,0 bottom left, 1,1 top
// right); `size` is added to the anchors' span. The object's local position is the offset of the pivot
// from its anchor point in reference pixels with y up, and its local scale scales the rect (and
// everything inside it) about the pivot, so the usual position and scale animations work on widgets.
// Rotation is not applied to widgets.
class UIRect : public Component {
public:
    Vec3 anchorMin{0.5f, 0.5f};
    Vec3 anchorMax{0.5f, 0.5f};
    Vec3 pivot{0.5f, 0.5f};
    Vec3 size{100.0f, 100.0f};

    Rect screenRect() const;
    // The product of the local scales of this widget and its widget ancestors.
    Vec3 screenScale() const;

private:
    struct Placed {
        // Bottom-left origin, y up, like the anchors.
        float left, bottom, width, height;
        Vec3 scale;
    };
    Placed place() const;
    static Placed placeIn(const UIRect* rect, const Placed& parent);
    const UIRect* parentRect() const;
};

} // namespace updraft
