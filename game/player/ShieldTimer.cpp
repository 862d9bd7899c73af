#include "game/player/ShieldTimer.h"

#include "platform/media/Image.h"
#include "platform/world/Time.h"
#include "platform/world/WorldObject.h"

namespace updraft {

void ShieldTimer::onCreated() {
    registerInstance();
}

void ShieldTimer::onFirstFrame() {
    countingDown = false;
}

void ShieldTimer::onFrame() {
    if (countingDown) {
        CountDown();
    }
}

// The bar shows the share left at the start of the frame, so it never shows empty itself.
void ShieldTimer::CountDown() {
    if (timerImage != nullptr) {
        timerImage->fillAmount = currentCharge;
    }
    // A shield of no time has nothing to show.
    if (fill <= 0.0f) {
        StopCounting();
        return;
    }
    currentCharge -= Time::deltaTime() / fill;
    if (currentCharge <= 0.0f) {
        StopCounting();
    }
}

void ShieldTimer::StartCounting() {
    currentCharge = 1.0f;
    if (timerGO != nullptr) {
        timerGO->setActive(true);
    }
    countingDown = true;
}

void ShieldTimer::StopCounting() {
    if (timerGO != nullptr) {
        timerGO->setActive(false);
    }
    countingDown = false;
}

} // namespace updraft
