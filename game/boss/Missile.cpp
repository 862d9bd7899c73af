/*
 * Carries one missile from its mount on a base to its explosion. LaunchM, called through the
 * shared AlienBase::launch event, starts a routine that shows the marker, waits, and then sets
 * shoot. onFrame reads shoot and aim to choose between tracking the player and flying at the
 * marker. Arrival and touches both end in Explosion, which hands the object to the pool; the next
 * activation clears the flags.
 */
#include "game/boss/Missile.h"

#include "game/boss/AlienBase.h"
#include "game/boss/SwitchSound.h"
#include "game/hazards/Pool.h"
#include "game/hazards/PoolKinds.h"
#include "game/menus/AchievementManager.h"
#include "platform/core/Motion.h"
#include "platform/world/Time.h"
#include "platform/world/WorldObject.h"

namespace updraft {

namespace {

constexpr int kBlastReward = 6;
constexpr int kMissileAchievement = 12;
constexpr float kAimTime = 2.0f;
// The turn is a blend fraction applied anew in each frame, and it grows by 1/600 a second: 6 s of
// frames add 0.01, a hundredth of the remaining way per frame.
constexpr float kTurnGrowth = 1.0f / 600.0f;
constexpr float kMarkerSpeed = 4.0f;
constexpr float kArrival = 0.02f;

} // namespace

Missile::~Missile() {
    AlienBase::launch.leave(this);
}

void Missile::checkLoaded(std::vector<std::string>& problems) const {
    if (crossair == nullptr) {
        problems.push_back("crossair is missing");
    }
    if (flames == nullptr) {
        problems.push_back("flames is missing");
    }
}

void Missile::onActivated() {
    // The callback captures this, so it has to leave the event on deactivation and in the
    // destructor.
    AlienBase::launch.join(
        this, [this](WorldObject* playerTransform, int baseNum) { LaunchM(playerTransform, baseNum); });
    player = nullptr;
    shoot = false;
    aim = false;
    setActive(crossair, false);
    switchSound(missileAlertSfx, false);
    switchSound(missileSfx, false);
}

void Missile::onDeactivated() {
    AlienBase::launch.leave(this);
}

void Missile::LaunchM(WorldObject* playerTransform, int baseNum) {
    if (baseNum != rocketNum) {
        return;
    }
    player = playerTransform;
    // A second launch during the aim restarts the 2 s wait, so the earlier routine can't set shoot
    // too soon.
    if (routineRunning(rocket)) {
        stopRoutine(rocket);
    }
    rocket = startRoutine(LaunchRocket());
    if (crossair != nullptr) {
        crossair->setLocalScale(Vec3{1.0f, 1.0f, 1.0f});
    }
}

Routine Missile::LaunchRocket() {
    aim = true;
    if (crossair != nullptr) {
        crossair->setActive(true);
        crossair->setParent(nullptr);
    }
    co_await wait(kAimTime);
    setActive(flames, true);
    object().setParent(nullptr);
    shoot = true;
    aim = false;
}

void Missile::onFrame() {
    lerp += Time::deltaTime() * kTurnGrowth;
    if (!shoot) {
        if (player != nullptr) {
            TurnToward(player->position());
            switchSound(missileAlertSfx, true);
        }
    } else {
        Fly();
        // Fly may just have exploded the missile and given it to the pool.
        if (!isLive()) {
            return;
        }
    }
    if (aim && crossair != nullptr && player != nullptr) {
        crossair->setPosition(
            moveToward(crossair->position(), player->position(), kMarkerSpeed * Time::deltaTime()));
    }
}

void Missile::TurnToward(Vec3 point) {
    object().setUp(updraft::lerp(object().up(), point - object().position(), lerp));
}

void Missile::Fly() {
    object().setParent(nullptr);
    switchSound(missileAlertSfx, false);
    // Without a marker the aim point is the missile itself: the distance is 0 and it explodes in
    // its first flying frame.
    const Vec3 aimPoint = crossair != nullptr ? crossair->position() : object().position();
    TurnToward(aimPoint);
    object().setPosition(moveToward(object().position(), aimPoint, speed * Time::deltaTime()));
    switchSound(missileSfx, true);
    if (distance(object().position(), aimPoint) < kArrival) {
        switchSound(missileSfx, false);
        Explosion();
    }
}

void Missile::Explosion() {
    // Arrival and touches can both lead here; a missile already returned must not enter the queue
    // again.
    if (!isLive()) {
        return;
    }
    setActive(flames, false);
    if (crossair != nullptr) {
        crossair->setParent(&object(), false);
        crossair->setLocalPosition(Vec3{});
    }
    // Parked objects ride on nothing: a loaded missile that ends on the balloon leaves its base.
    object().setParent(nullptr);
    Pool::instance->ReturnPooledObjectToQueue(PoolKinds::Missile, &object(), true);
}

void Missile::onBeginTouch(WorldObject& other) {
    // Blasts and thorns count only in flight, while the balloon sets the missile off even before
    // launch.
    if ((other.compareTag("Blow") || other.compareTag("Thorn")) && shoot) {
        Pool::instance->SpawnGemReward(kBlastReward, object().position());
        countAchievement(kMissileAchievement);
        Explosion();
    } else if (other.compareTag("Balloon")) {
        Explosion();
    }
}

} // namespace updraft
