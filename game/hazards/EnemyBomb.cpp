/*
 * Relays touches to the enemy: the balloon sends it back to the pool unpaid, while the blast or
 * thorns spawn an explosion at explPos, if set, and then pay the kill reward, which also returns
 * the enemy.
 */
#include "game/hazards/EnemyBomb.h"

#include "game/hazards/EnemyPhysics.h"
#include "game/hazards/Pool.h"
#include "game/hazards/PoolKinds.h"
#include "platform/world/WorldObject.h"

namespace updraft {

void EnemyBomb::onBeginTouch(WorldObject& other) {
    if (enemyPhysics == nullptr) {
        return;
    }
    if (other.compareTag("Balloon")) {
        enemyPhysics->ResetEnemy();
        return;
    }
    if (other.compareTag("Blow") || other.compareTag("Thorn")) {
        if (explPos != nullptr) {
            Pool::instance->SpawnPooledObject(PoolKinds::Explosion, explPos->position());
        }
        enemyPhysics->GemRewardForKill();
    }
}

} // namespace updraft
