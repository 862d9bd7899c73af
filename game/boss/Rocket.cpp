/*
 * Runs a rocket through three phases after its launcher fires: a short drop, a spin while the
 * marker chases the balloon, and a dive at the marker. Launch sets the flag that lets onFrame
 * leave its waiting state, and phase then picks the step for the frame. Collision ends the trip
 * from the dive or from a touch; it resets the state before pooling, because activation does not.
 */
#include "game/boss/Rocket.h"

#include "game/boss/RocketLauncher.h"
#include "game/boss/SwitchSound.h"
#include "game/hazards/Pool.h"
#include "game/hazards/PoolKinds.h"
#include "game/player/BalloonController.h"
#include "platform/core/Motion.h"
#include "platform/world/Time.h"
#include "platform/world/WorldObject.h"

namespace updraft {

namespace {

constexpr int kBlastReward = 6;
constexpr float kDropLength = 0.4f;
// The blend grows by 0.5 a second towards a speed of 4, so the speed after t seconds is 2t and the
// path t squared: the 0.4 drop takes about 0.6 s.
constexpr float kDropGrowth = 0.5f;
constexpr float kTopDropSpeed = 4.0f;
constexpr float kArrival = 0.02f;
constexpr float kSpinSpeed = 600.0f;
constexpr float kAimTime = 2.0f;
constexpr float kMarkerSpeed = 10.0f;
constexpr float kFacingLeft = 90.0f;

} // namespace

Rocket::~Rocket() {
    RocketLauncher::launchRocket.leave(this);
}

void Rocket::checkLoaded(std::vector<std::string>& problems) const {
    if (crossair == nullptr) {
        problems.push_back("crossair is missing");
    }
    if (flames == nullptr) {
        problems.push_back("flames is missing");
    }
}

// A rocket placed on the screen is created while it loads, maybe before the balloon.
void Rocket::onCreated() {
    if (BalloonController::instance != nullptr) {
        target = &BalloonController::instance->object();
    }
}

void Rocket::onActivated() {
    // The callback captures this, so deactivation and the destructor both have to leave the event.
    RocketLauncher::launchRocket.join(this, [this](int launcherNum) { Launch(launcherNum); });
    const float x = object().position().x;
    // The side is read on activation, so the rocket must already be in place; at exactly x = 0 it
    // keeps the rotation it had.
    if (x > 0.0f) {
        object().setRotation(kFacingLeft);
    } else if (x < 0.0f) {
        object().setRotation(-kFacingLeft);
    }
    rocketNum = counter_.countIn();
}

void Rocket::onDeactivated() {
    RocketLauncher::launchRocket.leave(this);
    counter_.countOut();
}

void Rocket::onFirstFrame() {
    phase = 1;
}

void Rocket::Launch(int launcherNum) {
    // Every active rocket hears the event; only one with the launcher's number and a count of 1
    // obeys.
    if (launcherNum != rocketID || rocketNum != 1) {
        return;
    }
    // Must happen while the rocket still hangs on its launcher, before Drop cuts it loose: a
    // launcher with launched unset gives its rocket back when it is deactivated.
    if (WorldObject* parent = object().parent()) {
        if (auto* owner = parent->getComponent<RocketLauncher>()) {
            owner->launched = true;
        }
    }
    launch = true;
}

void Rocket::onFrame() {
    if (!launch) {
        // Refreshed until launch and then frozen, so the drop ends 0.4 below the place where the
        // rocket last hung.
        positionOfRotation = object().position() - Vec3{0.0f, kDropLength, 0.0f};
        return;
    }
    if (phase == 1) {
        Drop();
    } else if (phase == 2) {
        Aim();
    } else if (phase == 3) {
        AttackRun();
    }
}

void Rocket::Drop() {
    const float dt = Time::deltaTime();
    lerp += kDropGrowth * dt;
    fallSpeed = updraft::lerp(0.0f, kTopDropSpeed, lerp);
    if (!rocketParentSet) {
        object().setParent(nullptr);
        rocketParentSet = true;
    }
    object().setPosition(moveToward(object().position(), positionOfRotation, fallSpeed * dt));
    if (distance(object().position(), positionOfRotation) < kArrival) {
        phase = 2;
    }
}

void Rocket::Aim() {
    const float dt = Time::deltaTime();
    object().setRotation(object().rotation() + kSpinSpeed * dt);
    // Counted before the marker check, so a rocket without a marker still goes on to the dive
    // after 2 s.
    aimTimer += dt;
    switchSound(rocketAlertSfx, true);
    if (aimTimer > kAimTime) {
        phase = 3;
    }
    if (crossair == nullptr) {
        return;
    }
    if (!crossairSet) {
        crossair->setActive(true);
        crossair->setParent(nullptr);
        crossairSet = true;
    }
    // Up to 20 units of travel in the 2 s; without a target the marker stays where it was
    // released.
    if (target != nullptr) {
        crossair->setPosition(moveToward(crossair->position(), target->position(), kMarkerSpeed * dt));
    }
}

void Rocket::AttackRun() {
    setActive(flames, true);
    switchSound(rocketAlertSfx, false);
    switchSound(rocketSfx, true);
    // Without a marker this is the point where the drop ended, so the rocket explodes at once.
    const Vec3 aimPoint = crossair != nullptr ? crossair->position() : positionOfRotation;
    object().setUp(aimPoint - object().position());
    object().setPosition(moveToward(object().position(), aimPoint, speed * Time::deltaTime()));
    if (distance(object().position(), aimPoint) < kArrival) {
        Collision();
    }
}

void Rocket::Collision() {
    // A touch and the arrival can both call this; only the first may return the rocket to the
    // queue.
    if (!isLive()) {
        return;
    }
    phase = 1;
    lerp = 0.0f;
    aimTimer = 0.0f;
    rocketParentSet = false;
    crossairSet = false;
    if (crossair != nullptr) {
        // The marker must ride on the rocket again, centred and hidden, ready for the next aim.
        crossair->setParent(&object(), false);
        crossair->setLocalPosition(Vec3{});
        crossair->setActive(false);
    }
    launch = false;
    setActive(flames, false);
    switchSound(rocketAlertSfx, false);
    switchSound(rocketSfx, false);
    // Parked objects ride on nothing: a hanging rocket that ends on the balloon leaves its launcher.
    object().setParent(nullptr);
    Pool::instance->ReturnPooledObjectToQueue(PoolKinds::Rocket, &object(), true);
}

void Rocket::onBeginTouch(WorldObject& other) {
    // A blast does nothing to a rocket still hanging, but the balloon sets it off in either state.
    if (other.compareTag("Blow") && launch) {
        Pool::instance->SpawnGemReward(kBlastReward, object().position());
        Collision();
    } else if (other.compareTag("Balloon")) {
        Collision();
    }
}

} // namespace updraft
