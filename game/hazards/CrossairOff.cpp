/*
 * Counts game time from activation and deactivates its own object past seven seconds; switching it
 * on again restarts the count.
 */
#include "game/hazards/CrossairOff.h"

#include "platform/world/Time.h"
#include "platform/world/WorldObject.h"

namespace updraft {

namespace {

constexpr float kShowTime = 7.0f;

} // namespace

void CrossairOff::onActivated() {
    offTimer = 0.0f;
}

void CrossairOff::onFrame() {
    offTimer += Time::deltaTime();
    if (offTimer > kShowTime) {
        object().setActive(false);
    }
}

} // namespace updraft
