/*
 * Runs a bomb from activation to its return to the pool. A routine started on activation waits out
 * the fuse, swaps the sprite for the blast area, and returns the bomb after the burst, while
 * onFrame keeps it moving and spinning throughout. A touch can end it earlier.
 */
#include "game/boss/SpaceshipBomb.h"

#include "game/hazards/Pool.h"
#include "game/hazards/PoolKinds.h"
#include "platform/core/Random.h"
#include "platform/media/Sprite.h"
#include "platform/physics/CircleArea.h"
#include "platform/world/Time.h"
#include "platform/world/WorldObject.h"

namespace updraft {

namespace {

constexpr int kBlastReward = 6;
constexpr float kFuseTime = 1.2f;
constexpr float kBurstTime = 0.5f;

} // namespace

void SpaceshipBomb::checkLoaded(std::vector<std::string>& problems) const {
    if (rend == nullptr) {
        problems.push_back("rend is missing");
    }
    if (m_collider == nullptr) {
        problems.push_back("m_collider is missing");
    }
}

void SpaceshipBomb::onActivated() {
    // Undoes the burst of the previous trip, which left the sprite off and the blast area on.
    if (rend != nullptr) {
        rend->setEnabled(true);
    }
    if (m_collider != nullptr) {
        m_collider->setEnabled(false);
    }
    explosion_ = startRoutine(Explosion());
    // Flips the sign half the time; the rate itself stays the same across trips.
    if (Random::range(0, 2) == 0) {
        rotSpeed = -rotSpeed;
    }
}

void SpaceshipBomb::onFrame() {
    const float dt = Time::deltaTime();
    object().setRotation(object().rotation() + static_cast<float>(rotSpeed) * dt);
    object().translate(movement * dt);
}

Routine SpaceshipBomb::Explosion() {
    co_await wait(kFuseTime);
    if (rend != nullptr) {
        rend->setEnabled(false);
    }
    if (m_collider != nullptr) {
        m_collider->setEnabled(true);
    }
    Pool::instance->SpawnPooledObject(PoolKinds::Explosion, object().position());
    co_await wait(kBurstTime);
    // No explosion is asked for here, as one was spawned when the fuse ran out.
    BackToPool(false);
}

void SpaceshipBomb::onDeactivated() {
    // A bomb touched before its fuse ends must not burst later, during its next trip.
    stopRoutine(explosion_);
}

void SpaceshipBomb::onBeginTouch(WorldObject& other) {
    if (other.compareTag("Blow")) {
        Pool::instance->SpawnGemReward(kBlastReward, object().position());
        BackToPool(true);
    } else if (other.compareTag("Balloon")) {
        BackToPool(true);
    }
}

void SpaceshipBomb::BackToPool(bool explosion) {
    // Both the routine and a touch may call this, so a bomb already returned is left alone.
    if (isLive()) {
        Pool::instance->ReturnPooledObjectToQueue(PoolKinds::SpaceshipBomb, &object(), explosion);
    }
}

} // namespace updraft
