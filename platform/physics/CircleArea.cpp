/*
 * Scales the radius by the larger axis scale, taken without its sign so that mirroring cannot flip
 * it.
 */
#include "platform/physics/CircleArea.h"

#include "platform/physics/AreaShape.h"
#include "platform/world/WorldObject.h"

#include <algorithm>
#include <cmath>

namespace updraft {

void CircleArea::worldShape(AreaShape& out) const {
    Vec3 s = object().lossyScale();
    out.setCircle(worldCenter(), radius * std::max(std::fabs(s.x), std::fabs(s.y)));
}

} // namespace updraft
