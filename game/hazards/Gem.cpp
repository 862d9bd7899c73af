/*
 * Moves a diamond in one of two ways chosen by collect: drifting down, or flying to the counter. A
 * touch of the collector or blast only sets that flag; the coin is added in CollectGem on arrival,
 * after which the diamond returns to the pool. One that leaves the boundary returns uncounted.
 */
#include "game/hazards/Gem.h"

#include "game/hazards/Pool.h"
#include "game/hazards/PoolKinds.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/SoundIds.h"
#include "game/run/ScoreManager.h"
#include "platform/core/Motion.h"
#include "platform/world/Time.h"
#include "platform/world/WorldObject.h"

namespace updraft {

namespace {

constexpr float kFlySpeed = 15.0f;
constexpr float kArrival = 0.1f;
constexpr Vec3 kDrift{0.0f, -1.0f, 0.0f};
constexpr Vec3 kStaticDrift{0.0f, -1.2f, 0.0f};

void spawnSparkle(Vec3 at) {
    Pool::instance->SpawnPooledObject(PoolKinds::CollectParticles, at);
}

void playGemSound() {
    // A screen need not carry an audio manager; the one that lives on came with an earlier screen.
    if (AudioManager::instance != nullptr) {
        AudioManager::instance->PlaySound(SoundIds::Diamond);
    }
}

} // namespace

void Gem::onFirstFrame() {
    // Reward diamonds skip the drift and fly from their first frame.
    if (reward) {
        collect = true;
    }
    movement = staticGem ? kStaticDrift : kDrift;
}

void Gem::onFrame() {
    if (!collect) {
        object().translate(movement * Time::deltaTime());
        return;
    }
    FlyToCounter();
}

void Gem::FlyToCounter() {
    if (ScoreManager::instance->uiGemPos == nullptr) {
        // With no counter to aim at, the diamond stays where it is.
        return;
    }
    const Vec3 target = ScoreManager::instance->uiGemPos->position();
    // The step scales with frame time: at 0.02 s it is at most 0.3 units.
    object().setPosition(moveToward(object().position(), target, kFlySpeed * Time::deltaTime()));
    if (distance(object().position(), target) < kArrival) {
        spawnSparkle(object().position());
        CollectGem();
    }
}

void Gem::onBeginTouch(WorldObject& other) {
    if (other.compareTag("Collector") || other.compareTag("Blow")) {
        spawnSparkle(object().position());
        playGemSound();
        collect = true;
    }
}

void Gem::onEndTouch(WorldObject& other) {
    if (other.compareTag("Boundary")) {
        ResetGem();
    }
}

void Gem::CollectGem() {
    ScoreManager::instance->AddCoin();
    playGemSound();
    // A reward diamond flies to the counter again each time it is taken from the pool.
    if (!reward) {
        // Other diamonds must drift again when reused, and nothing else in this class clears the
        // flag.
        collect = false;
    }
    ResetGem();
}

void Gem::ResetGem() {
    Pool::instance->ReturnPooledObjectToQueue(returnKind(), &object(), false);
}

// staticGem is tested first, so a diamond with both flags goes back as a StaticGem.
int Gem::returnKind() const {
    if (staticGem) {
        return PoolKinds::StaticGem;
    }
    return reward ? PoolKinds::GemReward : PoolKinds::Gem;
}

} // namespace updraft
