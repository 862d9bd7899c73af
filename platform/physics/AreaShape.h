#pragma once

#include "platform/core/Vec3.h"

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_polygon_shape.h>

namespace updraft {

// A trigger area's shape placed in the world: a circle, a turned box or a turned capsule.
class AreaShape {
public:
    // Shapes never get thinner than this, so a zero-sized area is a tiny shape rather than a degenerate
    // one that the overlap test cannot handle.
    static constexpr float kMinExtent = 1e-4f;

    AreaShape();

    void setCircle(Vec3 center, float radius);
    // A box of the given half extents, turned by `degrees` about its centre.
    void setBox(Vec3 center, float degrees, float halfWidth, float halfHeight);
    // The segment from -halfAxis to +halfAxis (in the shape's own frame, turned by `degrees` about the
    // centre) grown by `radius`; a segment of no length makes a circle.
    void setCapsule(Vec3 center, float degrees, Vec3 halfAxis, float radius);

    b2AABB bounds() const;
    // Touching counts as overlapping.
    bool overlaps(const AreaShape& other) const;

    // Quick answers the exact test would give too: two bounds further apart than any rounding, and an
    // unturned box with a shape's bounds well inside it. Both leave a margin of kSure.
    static constexpr float kSure = 1e-3f;
    static bool apart(const b2AABB& a, const b2AABB& b) {
        return a.upperBound.x + kSure < b.lowerBound.x || b.upperBound.x + kSure < a.lowerBound.x ||
               a.upperBound.y + kSure < b.lowerBound.y || b.upperBound.y + kSure < a.lowerBound.y;
    }
    bool holds(const b2AABB& inner) const;

private:
    enum class Kind { Circle, Box, Capsule };

    const b2Shape& shape() const;
    void place(Vec3 center, float degrees);

    Kind kind_ = Kind::Circle;
    b2CircleShape circle_;
    b2PolygonShape box_;
    b2EdgeShape capsule_;
    b2Transform transform_;
};

} // namespace updraft
