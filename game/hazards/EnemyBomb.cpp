#include "game/hazards/EnemyBomb.h"

#include "game/hazards/EnemyPhysics.h"
#include "game/hazards/Pool.h"
#include "platform/world/WorldObject.h"

namespace updraft {

namespace {

constexpr int kExplosion = 9;

} // namespace

void EnemyBomb::onBeginTouch(WorldObject& other) {
    if (enemyPhysics == nullptr) {
        return;
    }
    if (other.compareTag("Balloon")) {
        enemyPhysics->ResetEnemy();
        return;
    }
    if (other.compareTag("Blow") || other.compareTag("Thorn")) {
        if (Pool::instance != nullptr && explPos != nullptr) {
            Pool::instance->SpawnPooledObject(kExplosion, explPos->position());
        }
        enemyPhysics->GemRewardForKill();
    }
}

} // namespace updraft
