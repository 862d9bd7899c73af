/*
 * Runs an asteroid's fuse and its removal. Activation gives it a number and a random fuse; when
 * the fuse runs out, an asteroid numbered 1 stops, goes silent and sets an animation flag. The
 * animation then calls Explosion, which returns the object to the pool. The numbers come from a
 * counter shared by all asteroids, so each one must be counted out once.
 */
#include "game/boss/Asteroid.h"

#include "game/boss/SwitchSound.h"
#include "game/hazards/EnemyPhysics.h"
#include "game/hazards/Pool.h"
#include "game/hazards/PoolKinds.h"
#include "platform/core/Random.h"
#include "platform/media/Animator.h"
#include "platform/world/Time.h"

#include <algorithm>

namespace updraft {

namespace {

constexpr int kCounterWrap = 2;
constexpr float kShortestFuse = 1.0f;
constexpr float kLongestFuse = 3.0f;
constexpr const char* kExplosionFlag = "Explosion";
constexpr const char* kExplosionCall = "Asteroid.Explosion";

bool callsExplosion(const Animator& anim) {
    return std::any_of(anim.states.begin(), anim.states.end(), [](const AnimatorState& s) {
        return std::any_of(s.events.begin(), s.events.end(), [](const AnimatorEvent& e) {
            // Events without a class or operation are skipped before their names are read.
            return e.call.cls != nullptr && e.call.op != nullptr &&
                   e.call.cls->name + "." + e.call.op->name == kExplosionCall;
        });
    });
}

} // namespace

Asteroid::~Asteroid() {
    countOut();
}

void Asteroid::checkLoaded(std::vector<std::string>& problems) const {
    if (anim == nullptr) {
        problems.push_back("anim is missing");
    } else {
        if (!anim->parameters.hasBool(kExplosionFlag)) {
            problems.push_back("anim declares no bool \"Explosion\"");
        }
        // Without this event the flag would be set but the asteroid would never go back to the
        // pool by exploding.
        if (!callsExplosion(*anim)) {
            problems.push_back("anim never calls Asteroid.Explosion");
        }
    }
    if (enemyPhysics == nullptr) {
        problems.push_back("enemyPhysics is missing");
    }
}

void Asteroid::onActivated() {
    // Numbers run 1, 2, 1. With three flying the counter stands at 1, so it falls to -2 once all
    // have left; the test below zero starts it again.
    if (asteroidCounter >= kCounterWrap || asteroidCounter < 0) {
        asteroidCounter = 0;
    }
    ++asteroidCounter;
    counted_ = true;
    asteroidNum = asteroidCounter;
    if (enemyPhysics != nullptr) {
        // Undoes the switch-off from an earlier explosion, since pooled objects are used again.
        enemyPhysics->setEnabled(true);
    }
    explosionTimer = 0.0f;
    explosionTime = Random::range(kShortestFuse, kLongestFuse);
    switchSound(asteroidSfx, true);
}

void Asteroid::onDeactivated() {
    countOut();
}

void Asteroid::countOut() {
    // Deactivation and destruction both come here; the flag keeps one activation from being
    // subtracted twice.
    if (counted_) {
        --asteroidCounter;
        counted_ = false;
    }
}

void Asteroid::onFrame() {
    explosionTimer += Time::deltaTime();
    // An asteroid numbered 2 never gets past this line and flies on.
    if (explosionTimer <= explosionTime || asteroidNum != 1) {
        return;
    }
    if (enemyPhysics != nullptr) {
        enemyPhysics->setEnabled(false);
    }
    switchSound(asteroidSfx, false);
    if (anim != nullptr) {
        anim->SetBool(kExplosionFlag, true);
    }
}

void Asteroid::Explosion() {
    if (isLive()) {
        Pool::instance->ReturnPooledObjectToQueue(PoolKinds::TopEnemy02, &object(), true);
    }
}

} // namespace updraft
