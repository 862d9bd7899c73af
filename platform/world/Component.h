#pragma once

#include "platform/world/Routine.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace updraft {

class World;
class WorldObject;

// A piece of behaviour on a world object. The hooks run only while the component is enabled and its
// object is active in the hierarchy (see World for the frame order).
class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    // Once, the first time the object is active in the hierarchy with the component enabled.
    virtual void onCreated() {}
    // Right after created, and every time the object becomes active in the hierarchy or the component is
    // enabled. Runs inside the call that activated it.
    virtual void onActivated() {}
    // Every time the object leaves the active hierarchy or the component is disabled, and before
    // destruction when active.
    virtual void onDeactivated() {}
    // Once, at the start of the update phase of the frame after the component first became active.
    virtual void onFirstFrame() {}
    virtual void onFrame() {}
    virtual void onBeginTouch(WorldObject& /*other*/) {}
    virtual void onEndTouch(WorldObject& /*other*/) {}
    // When the object is removed, for components that were created.
    virtual void onDestroyed() {}
    // The app lost or regained the player's attention (window focus lost, sent to the background).
    virtual void onFocusChanged(bool /*focused*/) {}
    // Problems a screen file cannot show field by field, such as names inside the component that must
    // refer to each other; the loader reports each as an error once all fields are loaded.
    virtual void checkLoaded(std::vector<std::string>& /*problems*/) const {}
    // Called by the builder once the fields are loaded, before any hook: gives the lists that the hooks
    // fill later the room the fields call for, so that the object's first use in play does not allocate.
    virtual void reserveRoom() {}

    WorldObject& object() const { return *object_; }
    World& world() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled and on an object that is active in the hierarchy: its hooks run.
    bool isLive() const { return live_; }

    // Components step in ascending order, then in creation order.
    int order() const { return order_; }
    void setOrder(int order) { order_ = order; }
    // Creation order, across the whole world.
    uint64_t serialNumber() const { return serial_; }

    // Timed sequences. A sequence runs at once up to its first wait; starting one on a component that is
    // not live does nothing and returns an empty handle.
    RoutineHandle startRoutine(Routine routine);
    void stopRoutine(RoutineHandle handle);
    void stopAllRoutines();
    bool routineRunning(RoutineHandle handle) const;

    // Delayed calls run after `seconds` of game time, even while the object is inactive; they die with
    // the component. A name (a string literal) lets a call be cancelled or asked about.
    void after(float seconds, std::function<void()> call, const char* name = nullptr);
    void cancelDelayed(const char* name);
    void cancelAllDelayed();
    bool isDelayed(const char* name) const;

private:
    friend class World;
    friend class WorldObject;

    WorldObject* object_ = nullptr;
    uint64_t serial_ = 0;
    uint64_t activationSerial_ = 0;
    int order_ = 0;
    bool enabled_ = true;
    bool created_ = false;
    bool live_ = false;
    bool firstFrameDone_ = false;
    bool firstFramePending_ = false;
    bool destroyed_ = false;
    // The class has a per-frame step of its own: the world walks only such components each frame.
    bool stepsEachFrame_ = true;
    // Where the component stands in the world's list of components with a per-frame step, once merged
    // into it.
    static constexpr size_t kNotStepping = SIZE_MAX;
    size_t stepSlot_ = kNotStepping;
};

} // namespace updraft
