/*
 * Moves the boss's bullet down at a speed picked from the boss's difficulty on its first frame,
 * and returns it to the pool on a hit or on leaving the boundary. Only a hit asks the pool for an
 * explosion.
 */
#include "game/boss/Projectile.h"

#include "game/boss/Boss.h"
#include "game/hazards/Pool.h"
#include "game/hazards/PoolKinds.h"
#include "platform/world/Time.h"
#include "platform/world/WorldObject.h"

namespace updraft {

namespace {

constexpr float kSpinRate = -200.0f;

// A projectile taken while no boss exists falls at the easiest speed.
float speedFor(int bossDifficulty) {
    // Difficulty 1 gives 2.0 and 2 gives 2.4; any other value gives 2.8.
    if (bossDifficulty == 1) {
        return 2.0f;
    }
    return bossDifficulty == 2 ? 2.4f : 2.8f;
}

} // namespace

void Projectile::onFirstFrame() {
    // movement is derived from speed here only, so changing speed later does not alter the fall.
    speed = speedFor(Boss::instance != nullptr ? Boss::instance->difficulty : 1);
    movement = Vec3{0.0f, -speed, 0.0f};
}

void Projectile::onFrame() {
    const float dt = Time::deltaTime();
    object().translate(movement * dt);
    object().setLocalRotation(object().localRotation() + kSpinRate * dt);
}

void Projectile::onBeginTouch(WorldObject& other) {
    if (other.compareTag("Balloon") || other.compareTag("Blow") || other.compareTag("Thorn")) {
        BackToPool(true);
    }
}

void Projectile::onEndTouch(WorldObject& other) {
    if (other.compareTag("Boundary")) {
        BackToPool(false);
    }
}

void Projectile::BackToPool(bool explosion) {
    Pool::instance->ReturnPooledObjectToQueue(PoolKinds::BossProjectile, &object(), explosion);
}

} // namespace updraft
