/*
 * Splits the scaled rectangle into a radius and half the length of the straight middle part.
 */
#include "platform/physics/CapsuleArea.h"

#include "platform/physics/AreaShape.h"
#include "platform/world/WorldObject.h"

#include <algorithm>
#include <cmath>

namespace updraft {

void CapsuleArea::worldShape(AreaShape& out) const {
    Vec3 s = object().lossyScale();
    float width = std::fabs(size.x * s.x);
    float height = std::fabs(size.y * s.y);
    float along = horizontal ? width : height;
    float radius = (horizontal ? height : width) * 0.5f;
    // At scale 1 the default size gives radius 0.25 and half 0.25; a square gives half 0.
    float half = std::max(0.0f, along * 0.5f - radius);
    Vec3 halfAxis = horizontal ? Vec3{half, 0.0f} : Vec3{0.0f, half};
    out.setCapsule(worldCenter(), object().rotation(), halfAxis, radius);
}

} // namespace updraft
