/*
 * Fills a shape with the box's world centre, rotation and half extents: width 2 under scale 3
 * gives 3.
 */
#include "platform/physics/BoxArea.h"

#include "platform/physics/AreaShape.h"
#include "platform/world/WorldObject.h"

namespace updraft {

void BoxArea::worldShape(AreaShape& out) const {
    Vec3 s = object().lossyScale();
    out.setBox(worldCenter(), object().rotation(), size.x * s.x * 0.5f, size.y * s.y * 0.5f);
}

} // namespace updraft
