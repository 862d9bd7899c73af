/*
 * Drives one pooled enemy from activation to its return. Each activation draws a speed, each frame
 * moves the enemy, and a touch or leaving the boundary ends its flight. These endings go through
 * backToPool, which takes the kind from the enemy's flags; only the kill path spawns diamonds
 * first.
 */
#include "game/hazards/EnemyPhysics.h"

#include "game/hazards/DifficultyController.h"
#include "game/hazards/Pool.h"
#include "game/menus/AchievementManager.h"
#include "game/run/ScoreManager.h"
#include "platform/core/Random.h"
#include "platform/world/Time.h"
#include "platform/world/WorldObject.h"

namespace updraft {

namespace {

constexpr float kSpeedSpread = 0.6f;

} // namespace

void EnemyPhysics::onActivated() {
    SetSpeed();
}

void EnemyPhysics::onFirstFrame() {
    killReward = ScoreManager::instance->killReward;
}

void EnemyPhysics::onFrame() {
    Movement();
}

void EnemyPhysics::onBeginTouch(WorldObject& other) {
    if (other.compareTag("Blow") || other.compareTag("Thorn")) {
        // Zero means that no achievement is counted for this enemy.
        if (achievementNumber != 0) {
            countAchievement(achievementNumber);
        }
        GemRewardForKill();
    }
    if (other.compareTag("Balloon")) {
        ResetEnemy();
    }
}

void EnemyPhysics::onEndTouch(WorldObject& other) {
    if (other.compareTag("Boundary")) {
        myPool();
    }
}

void EnemyPhysics::SetSpeed() {
    const DifficultyController* ramp = DifficultyController::instance;
    if (ramp == nullptr) {
        return;
    }
    float base = 0.0f;
    if (top) {
        base = topOne ? ramp->currentTopEnemy01Speed : ramp->currentTopEnemy02Speed;
    } else {
        base = sideOne ? ramp->currentSideEnemy01Speed : ramp->currentSideEnemy02Speed;
    }
    // A base of 1.4 gives 1.4 to 2.0, so enemies of one kind vary in pace.
    speed = Random::range(base, base + kSpeedSpread);
}

void EnemyPhysics::Movement() {
    const float dt = Time::deltaTime();
    if (top) {
        object().translate(Vec3{0.0f, -speed * dt, 0.0f});
        return;
    }
    // A left enemy moves towards positive x, the other side towards negative x; both sink at myY.
    const float direction = left ? 1.0f : -1.0f;
    object().translate(Vec3{speed * dt * direction, -myY * dt, 0.0f});
}

void EnemyPhysics::GemRewardForKill() {
    // The reward appears at the enemy's position, so it is spawned before the enemy goes back to
    // the pool.
    Pool::instance->SpawnGemReward(killReward, object().position());
    ResetEnemy();
}

void EnemyPhysics::ResetEnemy() {
    backToPool(true);
}

void EnemyPhysics::myPool() {
    backToPool(false);
}

// Kinds 0 and 1 are top, 2 and 3 left, 4 and 5 right, with topOne or sideOne choosing the lower;
// specialEnemy overrides them all with queueNum.
int EnemyPhysics::returnKind() const {
    if (specialEnemy) {
        return queueNum;
    }
    if (top) {
        return topOne ? 0 : 1;
    }
    if (left) {
        return sideOne ? 2 : 3;
    }
    return sideOne ? 4 : 5;
}

void EnemyPhysics::backToPool(bool explosion) {
    Pool::instance->ReturnPooledObjectToQueue(returnKind(), &object(), explosion);
}

} // namespace updraft
