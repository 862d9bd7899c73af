#pragma once

#include "platform/core/Vec3.h"
#include "platform/world/Input.h"
#include "platform/world/Routine.h"
#include "platform/world/Template.h"

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace updraft {

class Component;
class WorldObject;
class WorldSystem;

// The live world: its objects, the frame loop and the lifecycle of components.
//
// A frame runs, in this order: time; input; first-frame steps of pending components; per-frame steps;
// delayed calls that are due, then timed sequences whose waits have elapsed; the contact pass;
// destructions and a requested screen change.
class World {
public:
    World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    ~World();

    // The world in use; there is one at a time.
    static World* current() { return current_; }

    // Objects made in code are active and run their hooks at once; objects made inside a batch wait for
    // the end of the batch.
    WorldObject* createObject(std::string name, WorldObject* parent = nullptr);
    // Deactivates the object at once and removes it at the end of the frame.
    void destroy(WorldObject* object);
    // A copy of a template at a world position and rotation.
    WorldObject* instantiate(const Template& tmpl, Vec3 position, float rotation = 0.0f,
                             WorldObject* parent = nullptr);

    // Objects built between beginBatch and endBatch run no hook until the batch ends; then created and
    // activated run object by object, in the order the objects were made.
    void beginBatch();
    void endBatch();
    bool building() const { return batchDepth_ > 0; }

    // Changes whenever an object is made, removed, renamed or moved to another parent, or gets a
    // component: what was found by name or by component type may have changed.
    uint64_t structureVersion() const { return structureVersion_; }

    // "/A/B/C" from the roots.
    WorldObject* find(std::string_view path) const;
    const std::vector<WorldObject*>& roots() const { return roots_; }

    // Screens. loadScreen takes effect at the end of the frame; loadScreenNow at once (app start).
    using ScreenLoader = std::function<bool(World&, int index)>;
    void setScreenLoader(ScreenLoader loader) { screenLoader_ = std::move(loader); }
    void loadScreen(int index) { pendingScreen_ = index; }
    bool loadScreenNow(int index);
    int screen() const { return screen_; }
    // Whether the game has a screen with this index. Without a check set (worlds built in code), every
    // index counts as one.
    void setScreenExists(std::function<bool(int index)> check) { screenExists_ = std::move(check); }
    bool screenExists(int index) const { return !screenExists_ || screenExists_(index); }
    int pendingScreen() const { return pendingScreen_; }

    void addSystem(WorldSystem* system);
    void removeSystem(WorldSystem* system);

    void frame(float unscaledDelta, const InputFrame& input);

    // Tells every live component that the app lost or regained focus. Safe to call twice.
    void broadcastFocus(bool focused);
    // Removes destroyed objects now instead of at the end of the frame (loading tools).
    void flushDestroyed() { removeDoomed(); }

    // A hash of the objects' names, activity and transforms, game time and the generator's state.
    uint64_t stateHash() const;

    size_t objectCount() const;

private:
    friend class Component;
    friend class WorldObject;

    struct DelayedCall {
        Component* owner;
        double due;
        std::function<void()> call;
        const char* name;
        bool alive;
    };
    struct RoutineEntry {
        Component* owner;
        Routine::Handle handle;
        double waitStart;
        float waitSeconds;
        uint32_t id;
        bool alive;
        bool running;
    };

    // Lifecycle, used by WorldObject and Component.
    void registerComponent(Component* c);
    void sync(WorldObject& object);
    void syncComponent(Component& c);
    void goLive(Component& c);
    void goDead(Component& c);
    void markDestroyed(WorldObject& object);

    RoutineHandle startRoutine(Component& owner, Routine routine);
    void stopRoutine(RoutineHandle handle);
    void stopAllRoutines(const Component& owner);
    bool routineRunning(RoutineHandle handle) const;
    void killEntry(RoutineEntry& e);
    void addDelayed(Component& owner, float seconds, std::function<void()> call, const char* name);
    void cancelDelayed(const Component& owner, const char* name);
    bool isDelayed(const Component& owner, const char* name) const;

    // Frame steps.
    void mergeAddedComponents();
    // Merges the sorted added components that pass `take` into the sorted `into`, through `room`.
    template <class Take>
    void mergeInto(std::vector<Component*>& into, std::vector<Component*>& room, Take take);
    void runFirstFrames();
    void runFrameSteps();
    void runDelayedCalls();
    void runRoutines();
    void finishFrame();
    void removeDoomed();
    void deleteObject(WorldObject* object);
    void retireComponents(WorldObject& object);
    void forgetComponent(Component* c);
    // Removes the places of destroyed components from the step order (never while it is walked).
    void dropForgottenComponents();
    // Gives every stepping component its place in the list again and marks those that are live.
    void indexStepping();
    void markStepping(const Component& c);
    void setSteppingLive(size_t slot, bool live);
    void changeScreen();

    static inline World* current_ = nullptr;

    std::vector<WorldObject*> roots_;
    // Every component in step order, and those of them whose class has a per-frame step.
    std::vector<Component*> components_;
    std::vector<Component*> stepping_;
    // One bit for each place in stepping_, set while its component is live: most of the list are the
    // parked objects of the pools, and the frame walk skips them a word at a time without reading them.
    std::vector<uint64_t> steppingLive_;
    static constexpr size_t kLiveBits = 64;
    // Room for merging into each of the lists above, kept so that a merge allocates nothing once the
    // lists have grown to their size.
    std::vector<Component*> componentsRoom_;
    std::vector<Component*> steppingRoom_;
    std::vector<Component*> addedComponents_;
    std::vector<Component*> pendingFirstFrame_;
    std::vector<Component*> firstFrameBatch_;
    std::vector<WorldObject*> batchObjects_;
    std::vector<WorldObject*> doomed_;
    std::vector<DelayedCall> delayed_;
    std::vector<RoutineEntry> routines_;
    std::vector<WorldSystem*> systems_;
    ScreenLoader screenLoader_;
    std::function<bool(int)> screenExists_;
    uint64_t nextSerial_ = 1;
    uint64_t structureVersion_ = 1;
    uint64_t activationSerial_ = 0;
    uint32_t nextRoutineId_ = 1;
    int batchDepth_ = 0;
    int screen_ = -1;
    int pendingScreen_ = -1;
    bool componentsDirty_ = false;
};

} // namespace updraft
