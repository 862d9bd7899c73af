#pragma once

#include "game/hazards/Pool.h"
#include "platform/core/Vec3.h"
#include "platform/world/WorldObject.h"

namespace updraft {

// A rocket or missile that a launcher or base takes from the pool and holds as its child. Taking one
// whose kind holds something else (level data) gives that back at once and leaves the holder idle.
// Holders are activated while their screen loads too, when the pool may not be created yet.
template <class T>
T* takeHeld(WorldObject& holder, int kind, Vec3 position) {
    if (Pool::instance == nullptr) {
        return nullptr;
    }
    WorldObject* taken = Pool::instance->SpawnPooledObjectReturn(kind, position);
    if (taken == nullptr) {
        return nullptr;
    }
    T* held = taken->getComponent<T>();
    if (held == nullptr) {
        Pool::instance->ReturnPooledObjectToQueue(kind, taken, false);
        return nullptr;
    }
    taken->setParent(&holder);
    return held;
}

// Gives a held object back unseen, detached first so that nothing parked rides on a pooled hazard. Only
// one that is still the holder's child is still its own; nothing is given back while the screen goes.
inline void giveBackHeld(WorldObject& holder, WorldObject* held, int kind) {
    if (held == nullptr || held->parent() != &holder || holder.destroyed() || Pool::instance == nullptr) {
        return;
    }
    held->setParent(nullptr);
    Pool::instance->ReturnPooledObjectToQueue(kind, held, false);
}

} // namespace updraft
