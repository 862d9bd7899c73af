/*
 * Drops bombs from a spaceship at heights 4, 0 and -3, in that order and then over again. Only the
 * spawner that counted in as number 1 drops them.
 */
#include "game/boss/SpaceshipBombSpawner.h"

#include "game/hazards/Pool.h"
#include "game/hazards/PoolKinds.h"
#include "platform/world/WorldObject.h"

#include <cmath>

namespace updraft {

namespace {

constexpr float kDropWindow = 0.1f;

} // namespace

void SpaceshipBombSpawner::onActivated() {
    bombSpawnerNum = counter_.countIn();
    bombCount = 0;
    positions = {Vec3{0.0f, 4.0f, 0.0f}, Vec3{0.0f, 0.0f, 0.0f}, Vec3{0.0f, -3.0f, 0.0f}};
}

void SpaceshipBombSpawner::onDeactivated() {
    counter_.countOut();
}

void SpaceshipBombSpawner::onFrame() {
    if (bombSpawnerNum != 1) {
        return;
    }
    const Vec3 here = object().position();
    if (std::fabs(here.y - positions[static_cast<size_t>(bombCount)].y) < kDropWindow) {
        Pool::instance->SpawnPooledObject(PoolKinds::SpaceshipBomb, here);
        // Moving on to the next height at once keeps the following frames within 0.1 from dropping
        // again.
        bombCount = (bombCount + 1) % static_cast<int>(positions.size());
    }
}

} // namespace updraft
