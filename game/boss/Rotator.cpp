/*
 * Swings rotObject between two opposite angles chosen on the first frame. The flag left tells
 * which end it is heading for, and each direction has its own blend timer, zeroed while the other
 * one runs.
 */
#include "game/boss/Rotator.h"

#include "platform/core/Motion.h"
#include "platform/core/Random.h"
#include "platform/world/Time.h"
#include "platform/world/WorldObject.h"

namespace updraft {

namespace {

constexpr int kLeastRandomAngle = 3;
constexpr int kMostRandomAngle = 12;

} // namespace

void Rotator::checkLoaded(std::vector<std::string>& problems) const {
    if (rotObject == nullptr) {
        problems.push_back("rotObject is missing");
    }
}

void Rotator::onFirstFrame() {
    // The upper bound is exclusive, hence the + 1: whole degrees from 3 to 12.
    const float amplitude =
        randomRotation ? static_cast<float>(Random::range(kLeastRandomAngle, kMostRandomAngle + 1)) : angle;
    const bool firstSide = Random::range(0, 2) == 0;
    // An angle of 15 gives ends of -15 and 15, or 15 and -15, so the starting side varies.
    leftRot = firstSide ? -amplitude : amplitude;
    rightRot = -leftRot;
}

void Rotator::onFrame() {
    if (rotObject == nullptr) {
        return;
    }
    const float dt = Time::deltaTime();
    const ZRotation leftEnd = ZRotation::fromDegrees(leftRot);
    const ZRotation rightEnd = ZRotation::fromDegrees(rightRot);
    if (left) {
        lerp2 = 0.0f;
        lerp1 += dt;
        const ZRotation now = nlerp(rightEnd, leftEnd, lerp1);
        rotObject->setLocalRotation(now.degrees());
        if (!sameRotation(now, leftEnd)) {
            return;
        }
        // Falls through, so the swing back starts in this same frame.
        left = false;
    }
    lerp1 = 0.0f;
    lerp2 += dt;
    const ZRotation now = nlerp(leftEnd, rightEnd, lerp2);
    rotObject->setLocalRotation(now.degrees());
    if (sameRotation(now, rightEnd)) {
        left = true;
    }
}

} // namespace updraft
