/*
 * Drives a drifting balloon from the pool: each activation picks its picture and speed, and
 * onFrame moves it down. A blast or thorn pops it for a reward, the player's balloon pops it
 * without one, and leaving the boundary returns it quietly.
 */
#include "game/hazards/AnotherTraffic.h"

#include "game/hazards/DifficultyController.h"
#include "game/hazards/Pool.h"
#include "game/hazards/PoolKinds.h"
#include "game/menus/AchievementManager.h"
#include "game/run/ScoreManager.h"
#include "platform/core/Random.h"
#include "platform/media/Sprite.h"
#include "platform/world/Time.h"
#include "platform/world/WorldObject.h"

namespace updraft {

namespace {

constexpr int kIwanttobeunique = 17;

} // namespace

void AnotherTraffic::checkLoaded(std::vector<std::string>& problems) const {
    if (rend == nullptr || sprites.empty()) {
        problems.push_back("rend and at least one of sprites are required");
    }
}

void AnotherTraffic::onActivated() {
    if (rend != nullptr && !sprites.empty()) {
        // The upper bound is exclusive: three sprites give an index from 0 to 2.
        rend->sprite = sprites[static_cast<size_t>(Random::range(0, static_cast<int>(sprites.size())))];
    }
    // Taken once per trip, so a difficulty change does not speed up a balloon already drifting. A balloon
    // active at load is switched on before the controller may have registered.
    if (DifficultyController::instance != nullptr) {
        speed = DifficultyController::instance->currentAnotherTrafficSpeed;
    }
    // Worked out after the speed is settled; without a controller, speed keeps the value it
    // already has.
    movement = Vec3{0.0f, -speed, 0.0f};
}

void AnotherTraffic::onFirstFrame() {
    // ScoreManager is used without a null check, so it must exist by the first frame.
    killReward = ScoreManager::instance->killReward;
}

void AnotherTraffic::onFrame() {
    object().translate(movement * Time::deltaTime());
}

void AnotherTraffic::onBeginTouch(WorldObject& other) {
    if (other.compareTag("Blow") || other.compareTag("Thorn")) {
        countAchievement(kIwanttobeunique);
        DestroyAnotherBalloon(true);
    }
    if (other.compareTag("Balloon")) {
        DestroyAnotherBalloon(false);
    }
}

void AnotherTraffic::onEndTouch(WorldObject& other) {
    if (other.compareTag("Boundary")) {
        // No explosion here, unlike a pop, since the balloon merely drifted out.
        Pool::instance->ReturnPooledObjectToQueue(PoolKinds::AnotherTraffic, &object(), false);
    }
}

void AnotherTraffic::DestroyAnotherBalloon(bool reward) {
    if (reward) {
        // Spawned before the return, while the balloon is still in place.
        Pool::instance->SpawnGemReward(killReward, object().position());
    }
    Pool::instance->ReturnPooledObjectToQueue(PoolKinds::AnotherTraffic, &object(), true);
}

} // namespace updraft
