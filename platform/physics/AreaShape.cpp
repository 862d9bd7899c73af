/*
 * Holds one Box2D shape of each kind and a tag for the one in use. A setter fills its shape, sets
 * the tag and puts the centre and turn into transform_; shape() then hands that shape to the
 * bounds and overlap tests. The shapes themselves stay centred on their own origin.
 */
#include "platform/physics/AreaShape.h"

#include <algorithm>
#include <cmath>

namespace updraft {

namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;

float extent(float v) {
    // The sign is dropped, so -2 gives 2, while 0 gives 0.0001.
    return std::max(std::fabs(v), AreaShape::kMinExtent);
}
} // namespace

AreaShape::AreaShape() {
    transform_.SetIdentity();
    // Box2D's default polygon skin would make every box 0.01 larger than asked.
    box_.m_radius = 0.0f;
}

void AreaShape::place(Vec3 center, float degrees) {
    transform_.Set(b2Vec2(center.x, center.y), degrees * kDegToRad);
}

void AreaShape::setCircle(Vec3 center, float radius) {
    kind_ = Kind::Circle;
    place(center, 0.0f);
    circle_.m_p.SetZero();
    circle_.m_radius = extent(radius);
}

void AreaShape::setBox(Vec3 center, float degrees, float halfWidth, float halfHeight) {
    kind_ = Kind::Box;
    place(center, degrees);
    box_.SetAsBox(extent(halfWidth), extent(halfHeight));
    box_.m_radius = 0.0f;
}

void AreaShape::setCapsule(Vec3 center, float degrees, Vec3 halfAxis, float radius) {
    // Squared lengths are compared, which needs no square root.
    if (halfAxis.x * halfAxis.x + halfAxis.y * halfAxis.y < kMinExtent * kMinExtent) {
        setCircle(center, radius);
        return;
    }
    kind_ = Kind::Capsule;
    place(center, degrees);
    capsule_.SetTwoSided(b2Vec2(-halfAxis.x, -halfAxis.y), b2Vec2(halfAxis.x, halfAxis.y));
    // Box2D's overlap test counts a shape's radius, which makes a capsule of the bare segment.
    capsule_.m_radius = extent(radius);
}

const b2Shape& AreaShape::shape() const {
    switch (kind_) {
    case Kind::Box:
        return box_;
    case Kind::Capsule:
        return capsule_;
    case Kind::Circle:
        break;
    }
    return circle_;
}

b2AABB AreaShape::bounds() const {
    b2AABB aabb;
    shape().ComputeAABB(&aabb, transform_, 0);
    return aabb;
}

bool AreaShape::holds(const b2AABB& inner) const {
    // False means undecided, not outside: even a slight turn ends here.
    if (kind_ != Kind::Box || transform_.q.s != 0.0f || transform_.q.c != 1.0f) {
        return false;
    }
    // An unturned box made by SetAsBox: its corners are +-(half width, half height) about its centre.
    const b2Vec2 half = box_.m_vertices[2];
    const b2Vec2 c = transform_.p;
    // With half width 1 at x = 0, the inner bounds must lie strictly between -0.999 and 0.999.
    return inner.lowerBound.x > c.x - half.x + kSure && inner.upperBound.x < c.x + half.x - kSure &&
           inner.lowerBound.y > c.y - half.y + kSure && inner.upperBound.y < c.y + half.y - kSure;
}

bool AreaShape::overlaps(const AreaShape& other) const {
    return b2TestOverlap(&shape(), 0, &other.shape(), 0, transform_, other.transform_);
}

} // namespace updraft
