/*
 * Resolves a widget's rectangle by recursion: place climbs through parentRect to the outermost
 * UIRect, which is laid out in the reference screen, and placeIn then fits each rect into its
 * parent's result on the way back. Nothing is cached here, so each query walks the ancestors
 * again. The layout is worked out with y up, and screenRect turns it over at the end.
 */
#include "platform/media/UIRect.h"

#include "platform/media/ReferenceScreen.h"
#include "platform/world/WorldObject.h"

#include <cmath>

namespace updraft {

const UIRect* UIRect::parentRect() const {
    for (WorldObject* o = object().parent(); o != nullptr; o = o->parent()) {
        if (const auto* r = o->getComponent<UIRect>()) {
            return r;
        }
    }
    return nullptr;
}

UIRect::Placed UIRect::place() const {
    const UIRect* parent = parentRect();
    const Placed screen{0.0f, 0.0f, ReferenceScreen::kWidth, ReferenceScreen::kHeight, {1.0f, 1.0f, 1.0f}};
    return placeIn(this, parent != nullptr ? parent->place() : screen);
}

UIRect::Placed UIRect::placeIn(const UIRect* r, const Placed& parent) {
    const Vec3 offset = r->object().localPosition();
    const Vec3 own = r->object().localScale();
    const Vec3 ps = parent.scale;
    // Sizes and offsets given in pixels shrink and grow with the widgets around them.
    const float spanW = parent.width * (r->anchorMax.x - r->anchorMin.x) + r->size.x * ps.x;
    const float spanH = parent.height * (r->anchorMax.y - r->anchorMin.y) + r->size.y * ps.y;
    const float anchorX =
        parent.left + parent.width * (r->anchorMin.x + (r->anchorMax.x - r->anchorMin.x) * r->pivot.x);
    const float anchorY =
        parent.bottom + parent.height * (r->anchorMin.y + (r->anchorMax.y - r->anchorMin.y) * r->pivot.y);
    const float pivotX = anchorX + offset.x * ps.x;
    const float pivotY = anchorY + offset.y * ps.y;
    const float w = spanW * own.x;
    const float h = spanH * own.y;
    // A 100 wide widget centred on the 1080 wide screen, with scale 2: the pivot is at 540, w is
    // 200 and left is 540 - 0.5 * 200 = 440.
    return {pivotX - r->pivot.x * w, pivotY - r->pivot.y * h, w, h, {ps.x * own.x, ps.y * own.y, 1.0f}};
}

Rect UIRect::screenRect() const {
    const Placed p = place();
    // A negative scale mirrors the rect; it still covers the same pixels.
    const float left = p.width < 0.0f ? p.left + p.width : p.left;
    const float bottom = p.height < 0.0f ? p.bottom + p.height : p.bottom;
    const float w = std::fabs(p.width);
    const float h = std::fabs(p.height);
    // A rect with bottom 0 and height 100 gets y = 2340 - 100 = 2240.
    return {left, ReferenceScreen::kHeight - (bottom + h), w, h};
}

Vec3 UIRect::screenScale() const {
    return place().scale;
}

} // namespace updraft
