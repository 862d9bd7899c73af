#include "game/boss/AlienBase.h"

#include "game/boss/HeldHazard.h"
#include "game/boss/Missile.h"
#include "game/hazards/PoolKinds.h"
#include "platform/world/WorldObject.h"

namespace updraft {

namespace {

constexpr float kLoadedScale = 0.8f;

} // namespace

void AlienBase::checkLoaded(std::vector<std::string>& problems) const {
    if (silo == nullptr) {
        problems.push_back("silo is missing");
    }
}

void AlienBase::onActivated() {
    released = false;
    missile = nullptr;
    if (silo == nullptr) {
        return;
    }
    if (Missile* m = takeHeld<Missile>(object(), PoolKinds::Missile, silo->position())) {
        missile = &m->object();
        missile->setRotation(0.0f);
        m->rocketNum = baseNum;
        missile->setLocalScale(Vec3{kLoadedScale, kLoadedScale, kLoadedScale});
    }
}

void AlienBase::onBeginTouch(WorldObject& other) {
    if (!other.compareTag("Balloon") || released) {
        return;
    }
    launch.raise(&other, baseNum);
    released = true;
    missile = nullptr;
}

// Missiles still in the silo go back to the pool unseen; one that was fired and is still aiming flies
// on by itself instead of being taken off the screen with the base. A base going with its screen lets
// its children go with it.
void AlienBase::onDeactivated() {
    missile = nullptr;
    if (object().destroyed()) {
        return;
    }
    std::vector<Missile*> held;
    for (WorldObject* child : object().children()) {
        if (auto* m = child->getComponent<Missile>()) {
            held.push_back(m);
        }
    }
    for (Missile* m : held) {
        if (m->aim || m->shoot) {
            m->object().setParent(nullptr);
        } else {
            giveBackHeld(object(), &m->object(), PoolKinds::Missile);
        }
    }
}

} // namespace updraft
