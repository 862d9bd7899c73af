/*
 * Measures the active children that have a UIRect, then places them from the top down around local
 * y 0. Both passes pick children through the same filter, so the measured height matches what is
 * placed.
 */
#include "platform/media/VerticalLayout.h"

#include "platform/media/UIRect.h"
#include "platform/world/WorldObject.h"

namespace updraft {

namespace {

const UIRect* stacked(const WorldObject* child) {
    return child->activeSelf() ? child->getComponent<UIRect>() : nullptr;
}

} // namespace

float VerticalLayout::contentHeight() const {
    float height = 0.0f;
    int count = 0;
    for (const WorldObject* child : object().children()) {
        if (const UIRect* rect = stacked(child)) {
            height += rect->size.y;
            ++count;
        }
    }
    return count > 0 ? height + spacing * static_cast<float>(count - 1) : 0.0f;
}

void VerticalLayout::Arrange() {
    const float height = contentHeight();
    if (fitHeight) {
        if (UIRect* own = object().getComponent<UIRect>()) {
            own->size.y = height + 2.0f * padding;
        }
    }
    // Two children 100 and 60 high, 40 apart: the content is 200, top starts at 100, and their y
    // become 50 and -70.
    float top = height / 2.0f;
    for (WorldObject* child : object().children()) {
        if (const UIRect* rect = stacked(child)) {
            Vec3 p = child->localPosition();
            p.y = top - rect->size.y / 2.0f;
            child->setLocalPosition(p);
            top -= rect->size.y + spacing;
        }
    }
}

} // namespace updraft
