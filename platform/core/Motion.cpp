/*
 * Implements interpolation, limited steps, angle arithmetic and damping as functions without
 * stored state; the damping velocity belongs to the caller. The angle functions build on
 * deltaAngle(), which picks the shorter way round. Public angles are in degrees and are turned
 * into radians only for the trigonometry.
 */
#include "platform/core/Motion.h"

#include <algorithm>
#include <cmath>

namespace updraft {

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kDegToRad = kPi / 180.0f;
} // namespace

float clamp01(float t) {
    return std::clamp(t, 0.0f, 1.0f);
}

float lerp(float a, float b, float t) {
    return a + (b - a) * clamp01(t);
}

Vec3 lerp(Vec3 a, Vec3 b, float t) {
    float c = clamp01(t);
    return {a.x + (b.x - a.x) * c, a.y + (b.y - a.y) * c, a.z + (b.z - a.z) * c};
}

float inverseLerp(float a, float b, float value) {
    // Equal ends would divide by zero. Reversed ends work: from 10 to 0, the value 2.5 gives 0.75.
    if (a == b) {
        return 0.0f;
    }
    return clamp01((value - a) / (b - a));
}

float moveToward(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) {
        return target;
    }
    return current + (target > current ? maxDelta : -maxDelta);
}

Vec3 moveToward(Vec3 current, Vec3 target, float maxDistance) {
    Vec3 toTarget = target - current;
    float dist = toTarget.length();
    // The zero test matters for a negative maxDistance, where the first test fails and the
    // division below would be by zero.
    if (dist <= maxDistance || dist == 0.0f) {
        return target;
    }
    return current + toTarget / dist * maxDistance;
}

// From 350 to 10 the raw difference is -340, which becomes 20. An exact half turn keeps its sign.
float deltaAngle(float fromDegrees, float toDegrees) {
    float d = std::fmod(toDegrees - fromDegrees, 360.0f);
    if (d > 180.0f) {
        d -= 360.0f;
    } else if (d < -180.0f) {
        d += 360.0f;
    }
    return d;
}

float lerpAngle(float a, float b, float t) {
    return a + deltaAngle(a, b) * clamp01(t);
}

float moveTowardAngle(float current, float target, float maxDelta) {
    float d = deltaAngle(current, target);
    if (std::fabs(d) <= maxDelta) {
        // Adds the difference instead of returning the target, so the angle does not jump by a
        // full turn: 350 towards 10 ends at 370.
        return current + d;
    }
    return current + (d > 0.0f ? maxDelta : -maxDelta);
}

namespace {
// The common smooth-damp step: w = 2 / smoothTime, e = 1 / (1 + x + 0.48 x^2 + 0.235 x^3) with x = w dt.
float dampFactor(float omega, float deltaTime) {
    float x = omega * deltaTime;
    return 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
}
} // namespace

float smoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    // The floor keeps a zero smoothTime from dividing by zero.
    float omega = 2.0f / std::max(0.0001f, smoothTime);
    float e = dampFactor(omega, deltaTime);
    float change = current - target;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * e;
    float output = target + (change + temp) * e;
    // Both comparisons agree when the step has crossed the target: going from 0 to 10, an output
    // of 10.2 is returned as 10.
    if ((target - current > 0.0f) == (output > target)) {
        velocity = 0.0f;
        return target;
    }
    return output;
}

Vec3 smoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime) {
    float omega = 2.0f / std::max(0.0001f, smoothTime);
    float e = dampFactor(omega, deltaTime);
    Vec3 change = current - target;
    Vec3 temp = (velocity + change * omega) * deltaTime;
    velocity = (velocity - temp * omega) * e;
    Vec3 output = target + (change + temp) * e;
    // A positive dot product means the output lies beyond the target as seen from the start, the
    // vector form of the crossing test.
    if (dot(target - current, output - target) > 0.0f) {
        velocity = Vec3{};
        return target;
    }
    return output;
}

ZRotation ZRotation::fromDegrees(float degrees) {
    float half = degrees * kDegToRad * 0.5f;
    return {std::sin(half), std::cos(half)};
}

// Doubling the half angle gives -360 to 360, so 270 comes back as 270 but 400 as -320.
float ZRotation::degrees() const {
    return 2.0f * std::atan2(z, w) / kDegToRad;
}

ZRotation nlerp(ZRotation a, ZRotation b, float t) {
    float c = clamp01(t);
    // Take the shorter way round: q and -q are the same rotation.
    if (a.z * b.z + a.w * b.w < 0.0f) {
        b = {-b.z, -b.w};
    }
    ZRotation r{a.z + (b.z - a.z) * c, a.w + (b.w - a.w) * c};
    float len = std::sqrt(r.z * r.z + r.w * r.w);
    // Unit inputs cannot get this short after the flip above; the guard covers inputs of zero
    // length.
    if (len < 1e-6f) {
        return a;
    }
    return {r.z / len, r.w / len};
}

bool sameRotation(ZRotation a, ZRotation b) {
    // The absolute value treats q and -q as equal. The threshold allows a difference of about 0.16
    // degrees.
    return std::fabs(a.z * b.z + a.w * b.w) > 0.999999f;
}

// At 0 degrees up is (0, 1, 0), at 90 it is (-1, 0, 0); rotationFromUp() is the inverse, within
// -180 to 180.
Vec3 upFromRotation(float degrees) {
    float r = degrees * kDegToRad;
    return {-std::sin(r), std::cos(r), 0.0f};
}

float rotationFromUp(Vec3 up) {
    return std::atan2(-up.x, up.y) / kDegToRad;
}

} // namespace updraft
