/*
 * Passes a component's requests on to the world of its object, which keeps the routines, the
 * delayed calls and the live state. The calls need object_ to be set; of the methods here only
 * setEnabled checks for that.
 */
#include "platform/world/Component.h"

#include "platform/world/World.h"
#include "platform/world/WorldObject.h"

namespace updraft {

Component::~Component() = default;

World& Component::world() const {
    return object_->world();
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    // While the object is still being built only the flag changes; World::endBatch syncs the
    // component later, so no hook runs on a half-built object.
    if (object_ != nullptr && !object_->building_) {
        world().syncComponent(*this);
    }
}

RoutineHandle Component::startRoutine(Routine routine) {
    return world().startRoutine(*this, std::move(routine));
}

void Component::stopRoutine(RoutineHandle handle) {
    world().stopRoutine(handle);
}

void Component::stopAllRoutines() {
    world().stopAllRoutines(*this);
}

bool Component::routineRunning(RoutineHandle handle) const {
    return world().routineRunning(handle);
}

void Component::after(float seconds, std::function<void()> call, const char* name) {
    world().addDelayed(*this, seconds, std::move(call), name);
}

void Component::cancelDelayed(const char* name) {
    world().cancelDelayed(*this, name);
}

void Component::cancelAllDelayed() {
    world().cancelDelayed(*this, nullptr);
}

bool Component::isDelayed(const char* name) const {
    return world().isDelayed(*this, name);
}

} // namespace updraft
