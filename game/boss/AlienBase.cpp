#include "game/boss/AlienBase.h"

#include "game/boss/Missile.h"
#include "game/hazards/Pool.h"
#include "platform/world/WorldObject.h"

namespace updraft {

namespace {

constexpr int kMissileKind = 16;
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
    if (Pool::instance == nullptr || silo == nullptr) {
        return;
    }
    missile = Pool::instance->SpawnPooledObjectReturn(kMissileKind, silo->position());
    if (missile == nullptr) {
        return;
    }
    Missile* m = missile->getComponent<Missile>();
    if (m == nullptr) {
        // Level data put something else at the missile's kind: give it back and stay idle.
        Pool::instance->ReturnPooledObjectToQueue(kMissileKind, missile, false);
        missile = nullptr;
        return;
    }
    missile->setRotation(0.0f);
    m->rocketNum = baseNum;
    missile->setParent(&object());
    missile->setLocalScale(Vec3{kLoadedScale, kLoadedScale, kLoadedScale});
}

void AlienBase::onBeginTouch(WorldObject& other) {
    if (!other.compareTag("Balloon") || released) {
        return;
    }
    launch.raise(&other, baseNum);
    released = true;
    missile = nullptr;
}

void AlienBase::onDeactivated() {
    missile = nullptr;
    if (object().destroyed() || Pool::instance == nullptr) {
        return;
    }
    LetGoOfMissiles();
}

// Missiles still in the silo go back to the pool unseen; one that was fired and is still aiming flies
// on by itself instead of being taken off the screen with the base.
void AlienBase::LetGoOfMissiles() {
    std::vector<Missile*> held;
    for (WorldObject* child : object().children()) {
        if (auto* m = child->getComponent<Missile>()) {
            held.push_back(m);
        }
    }
    for (Missile* m : held) {
        m->object().setParent(nullptr);
        if (!m->aim && !m->shoot) {
            Pool::instance->ReturnPooledObjectToQueue(kMissileKind, &m->object(), false);
        }
    }
}

} // namespace updraft
