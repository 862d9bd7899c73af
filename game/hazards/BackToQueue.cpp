/*
 * Adds up frame time since activation and, past two seconds, returns the object under queueNumber
 * with the explosion flag false.
 */
#include "game/hazards/BackToQueue.h"

#include "game/hazards/Pool.h"
#include "platform/world/Time.h"

namespace updraft {

namespace {

constexpr float kLifetime = 2.0f;

} // namespace

void BackToQueue::onActivated() {
    timer = 0.0f;
}

void BackToQueue::onFrame() {
    timer += Time::deltaTime();
    if (timer > kLifetime) {
        Pool::instance->ReturnPooledObjectToQueue(queueNumber, &object(), false);
    }
}

} // namespace updraft
