/*
 * Waits for the balloon's touch, shows the warning and, one second later, spawns a pooled enemy at
 * the first child object. Each activation rearms the trigger and hides the warning.
 */
#include "game/hazards/EnemyOnTrigger.h"

#include "game/hazards/Pool.h"
#include "platform/core/Random.h"
#include "platform/world/WorldObject.h"

namespace updraft {

namespace {

constexpr float kReleaseDelay = 1.0f;

} // namespace

void EnemyOnTrigger::onCreated() {
    const auto& children = object().children();
    position = children.empty() ? nullptr : children.front();
}

void EnemyOnTrigger::onActivated() {
    released = false;
    if (warning != nullptr) {
        warning->setActive(false);
    }
}

// Upper bounds are excluded: left draws kind 2 or 3, right 4 or 5, the side kinds
// EnemyPhysics::returnKind uses.
void EnemyOnTrigger::onFirstFrame() {
    // Drawn once in the trigger's life, so it always sends the same kind.
    enemyNum = left ? Random::range(2, 4) : Random::range(4, 6);
}

void EnemyOnTrigger::onBeginTouch(WorldObject& other) {
    if (!other.compareTag("Balloon") || released) {
        return;
    }
    if (warning != nullptr) {
        warning->setActive(true);
    }
    after(
        kReleaseDelay, [this] { ReleaseEnemy(); }, "ReleaseEnemy");
}

void EnemyOnTrigger::ReleaseEnemy() {
    // With no child object, the trigger's own position serves.
    const WorldObject& spawnPoint = position != nullptr ? *position : object();
    Pool::instance->SpawnPooledObject(enemyNum, spawnPoint.position());
    released = true;
}

} // namespace updraft
