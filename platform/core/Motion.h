#pragma once

#include "platform/core/Vec3.h"

namespace updraft {

// The small motion rules that the game's components use everywhere.

float clamp01(float t);
float lerp(float a, float b, float t);            // t clamped to 0 .. 1
Vec3 lerp(Vec3 a, Vec3 b, float t);               // t clamped to 0 .. 1
float inverseLerp(float a, float b, float value); // clamped to 0 .. 1
float moveToward(float current, float target, float maxDelta);
Vec3 moveToward(Vec3 current, Vec3 target, float maxDistance); // never past the target

float deltaAngle(float fromDegrees, float toDegrees); // shortest signed difference, -180 .. 180
float lerpAngle(float a, float b, float t);           // along the shorter arc, t clamped
float moveTowardAngle(float current, float target, float maxDelta);

// Critically damped smoothing; the caller keeps `velocity` between calls.
// No speed limit and no overshoot: a step that would pass the target lands on it with zero velocity.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);
Vec3 smoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime);

// A rotation about z kept as a unit quaternion (only its z and w parts are non-zero).
struct ZRotation {
    float z = 0.0f;
    float w = 1.0f;

    static ZRotation fromDegrees(float degrees);
    float degrees() const;
};

// Normalised linear interpolation of two z rotations, t clamped to 0 .. 1.
ZRotation nlerp(ZRotation a, ZRotation b, float t);
// Two rotations count as equal when the absolute dot product of their quaternions exceeds 0.999999.
bool sameRotation(ZRotation a, ZRotation b);

// The up direction of an object rotated by `degrees` about z, and the rotation whose up is `up`.
Vec3 upFromRotation(float degrees);
float rotationFromUp(Vec3 up);

} // namespace updraft
