/*
 * Counts frame time from activation and deactivates its own object once the total exceeds
 * warningTime.
 */
#include "game/hazards/WarningOff.h"

#include "platform/world/Time.h"
#include "platform/world/WorldObject.h"

namespace updraft {

// Restarting here gives a reused sign its full time again.
void WarningOff::onActivated() {
    warningTimer = 0.0f;
}

void WarningOff::onFrame() {
    warningTimer += Time::deltaTime();
    if (warningTimer > warningTime) {
        turnOff();
    }
}

void WarningOff::turnOff() {
    warningTimer = 0.0f;
    object().setActive(false);
}

} // namespace updraft
