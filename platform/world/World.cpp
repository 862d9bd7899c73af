/*
 * Keeps the object tree and drives its components: frame() advances the clock, runs input, first
 * frames, per-frame steps, delayed calls, routines and contacts in that order, then removes
 * objects and changes the screen. The activation hooks follow from one comparison in
 * syncComponent, between whether a component should be live and whether it is. Objects built in a
 * batch get no hooks until the outermost endBatch. destroy() marks and queues an object, and
 * removeDoomed frees it later. Hooks may create and destroy objects, which is why many loops here
 * go by index or over a swapped-out list.
 */
#include "platform/world/World.h"

#include "platform/core/Random.h"
#include "platform/world/Component.h"
#include "platform/world/Time.h"
#include "platform/world/WorldObject.h"
#include "platform/world/WorldSystem.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace updraft {

namespace {
// Waits and delayed calls compare summed frame times; this absorbs the rounding of those sums.
constexpr double kTimeEpsilon = 1e-6;

// Order comes first, then creation: order -1 with serial 9 runs before order 0 with serial 2. A
// component gets its place in the sorted lists when it is merged, so a later setOrder does not
// move it.
bool runsBefore(const Component* a, const Component* b) {
    if (a->order() != b->order()) {
        return a->order() < b->order();
    }
    return a->serialNumber() < b->serialNumber();
}
} // namespace

World::World() {
    if (current_ == nullptr) {
        current_ = this;
    }
}

World::~World() {
    // All are marked before any is deleted, so a destroy() from an onDestroyed hook finds the flag
    // set and returns instead of queueing an object that is going anyway.
    for (WorldObject* r : roots_) {
        markDestroyed(*r);
    }
    while (!roots_.empty()) {
        deleteObject(roots_.back());
    }
    if (current_ == this) {
        current_ = nullptr;
    }
}

WorldObject* World::createObject(std::string name, WorldObject* parent) {
    auto* object = new WorldObject(*this, std::move(name));
    ++structureVersion_;
    object->parent_ = parent;
    if (parent != nullptr) {
        parent->children_.push_back(object);
    } else {
        roots_.push_back(object);
    }
    if (building()) {
        object->building_ = true;
        batchObjects_.push_back(object);
    }
    return object;
}

void World::destroy(WorldObject* object) {
    if (object == nullptr || object->destroyed_) {
        return;
    }
    // Marked before the hooks run, so that a hook which destroys the same object or one of its
    // children again returns at once.
    markDestroyed(*object);
    sync(*object);
    // A child destroyed earlier in the frame goes with this object.
    std::erase_if(doomed_, [object](const WorldObject* o) { return o->isDescendantOf(*object); });
    doomed_.push_back(object);
}

void World::markDestroyed(WorldObject& object) {
    object.destroyed_ = true;
    for (WorldObject* c : object.children_) {
        markDestroyed(*c);
    }
}

WorldObject* World::instantiate(const Template& tmpl, Vec3 position, float rotation, WorldObject* parent) {
    // The batch keeps the hooks back until position and rotation are set; inside an outer batch
    // they wait for that one to end.
    beginBatch();
    WorldObject* copy = tmpl.build(*this, parent);
    if (copy != nullptr) {
        copy->setPosition(position);
        copy->setRotation(rotation);
    }
    endBatch();
    return copy;
}

void World::beginBatch() {
    ++batchDepth_;
}

void World::endBatch() {
    if (--batchDepth_ > 0) {
        return;
    }
    std::vector<WorldObject*> batch;
    batch.swap(batchObjects_);
    // The flag is cleared on the whole batch before any hook runs; otherwise a hook that switches
    // on a later object of the batch would find it still building, and sync would skip it.
    for (WorldObject* o : batch) {
        o->building_ = false;
    }
    for (WorldObject* o : batch) {
        if (!o->destroyed_) {
            for (size_t i = 0; i < o->components_.size(); ++i) {
                syncComponent(*o->components_[i]);
            }
        }
    }
}

WorldObject* World::find(std::string_view path) const {
    while (!path.empty() && path.front() == '/') {
        path.remove_prefix(1);
    }
    if (path.empty()) {
        return nullptr;
    }
    // "Canvas/Menu/Play" gives the root name "Canvas" and the rest "Menu/Play". Roots may share a
    // name, so a miss under one goes on to the next.
    size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (WorldObject* r : roots_) {
        if (r->name_ == rootName) {
            WorldObject* found = r->find(rest);
            if (found != nullptr) {
                return found;
            }
        }
    }
    return nullptr;
}

bool World::loadScreenNow(int index) {
    pendingScreen_ = index;
    changeScreen();
    return screen_ == index;
}

void World::addSystem(WorldSystem* system) {
    systems_.push_back(system);
}

void World::removeSystem(WorldSystem* system) {
    systems_.erase(std::remove(systems_.begin(), systems_.end(), system), systems_.end());
}

// ---- lifecycle ----

void World::registerComponent(Component* c) {
    c->serial_ = nextSerial_++;
    addedComponents_.push_back(c);
}

void World::sync(WorldObject& object) {
    if (object.building_) {
        return;
    }
    for (size_t i = 0; i < object.components_.size(); ++i) {
        syncComponent(*object.components_[i]);
    }
    for (size_t i = 0; i < object.children_.size(); ++i) {
        sync(*object.children_[i]);
    }
}

void World::syncComponent(Component& c) {
    WorldObject& o = *c.object_;
    bool should = c.enabled_ && !c.destroyed_ && !o.building_ && o.activeInHierarchy();
    if (should && !c.live_) {
        goLive(c);
    } else if (!should && c.live_) {
        goDead(c);
    }
}

void World::goLive(Component& c) {
    if (!c.created_) {
        c.created_ = true;
        c.onCreated();
        // created may have turned its own object off again.
        if (!(c.enabled_ && !c.destroyed_ && c.object_->activeInHierarchy())) {
            return;
        }
    }
    // Set before onActivated, which may start routines; startRoutine refuses an owner that is not
    // live.
    c.live_ = true;
    markStepping(c);
    c.activationSerial_ = ++activationSerial_;
    if (!c.firstFrameDone_ && !c.firstFramePending_) {
        c.firstFramePending_ = true;
        pendingFirstFrame_.push_back(&c);
    }
    c.onActivated();
}

void World::goDead(Component& c) {
    // Cleared first, so onDeactivated cannot start a new routine on this component. Delayed calls
    // are left alone.
    c.live_ = false;
    markStepping(c);
    stopAllRoutines(c);
    c.onDeactivated();
}

// ---- timed sequences ----

RoutineHandle World::startRoutine(Component& owner, Routine routine) {
    Routine::Handle h = routine.release();
    if (!h) {
        return {};
    }
    if (!owner.live_) {
        h.destroy();
        return {};
    }
    uint32_t id = nextRoutineId_++;
    routines_.push_back({&owner, h, Time::time(), 0.0f, id, true, true});
    // Kept as an index because the routine may start others while it runs, and the growing list
    // would leave a reference dangling.
    size_t index = routines_.size() - 1;
    h.resume();
    RoutineEntry& e = routines_[index];
    e.running = false;
    if (!e.alive || h.done()) {
        killEntry(e);
        return {};
    }
    e.waitStart = Time::time();
    e.waitSeconds = h.promise().waitSeconds;
    return {id};
}

void World::killEntry(RoutineEntry& e) {
    e.alive = false;
    // A coroutine must not be destroyed while it is executing. One that stops itself is only
    // marked dead here, and startRoutine or runRoutines destroys it once resume() returns.
    if (!e.running && e.handle) {
        e.handle.destroy();
        e.handle = {};
    }
}

void World::stopRoutine(RoutineHandle handle) {
    for (RoutineEntry& e : routines_) {
        if (e.id == handle.id && e.alive) {
            killEntry(e);
            return;
        }
    }
}

void World::stopAllRoutines(const Component& owner) {
    for (RoutineEntry& e : routines_) {
        if (e.owner == &owner && e.alive) {
            killEntry(e);
        }
    }
}

bool World::routineRunning(RoutineHandle handle) const {
    if (!handle) {
        return false;
    }
    for (const RoutineEntry& e : routines_) {
        if (e.id == handle.id) {
            return e.alive;
        }
    }
    return false;
}

void World::runRoutines() {
    // Routines started during this pass lie beyond `count` and are not looked at until the next
    // frame.
    size_t count = routines_.size();
    double now = Time::time();
    for (size_t i = 0; i < count; ++i) {
        RoutineEntry& e = routines_[i];
        // With a wait of 0.5 s begun at 10.0, a clock of 10.4999999 is enough: 0.4999999 plus
        // 0.000001 is not below 0.5.
        if (!e.alive || now - e.waitStart + kTimeEpsilon < e.waitSeconds) {
            continue;
        }
        e.running = true;
        Routine::Handle h = e.handle;
        h.resume();
        RoutineEntry& after = routines_[i];
        after.running = false;
        if (!after.alive || h.done()) {
            killEntry(after);
            continue;
        }
        // The next wait counts from now, not from when the last one was due: of two 0.5 s waits
        // begun at 10.0, if the first resumes at 10.51, the second ends at about 11.01.
        after.waitStart = Time::time();
        after.waitSeconds = h.promise().waitSeconds;
    }
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                   [](const RoutineEntry& e) { return !e.alive && !e.running; }),
                    routines_.end());
}

// ---- delayed calls ----

void World::addDelayed(Component& owner, float seconds, std::function<void()> call, const char* name) {
    delayed_.push_back({&owner, Time::time() + seconds, std::move(call), name, true});
}

void World::cancelDelayed(const Component& owner, const char* name) {
    for (DelayedCall& d : delayed_) {
        if (d.owner == &owner && (name == nullptr || (d.name != nullptr && std::strcmp(d.name, name) == 0))) {
            d.alive = false;
        }
    }
}

bool World::isDelayed(const Component& owner, const char* name) const {
    for (const DelayedCall& d : delayed_) {
        if (d.alive && d.owner == &owner &&
            (name == nullptr || (d.name != nullptr && std::strcmp(d.name, name) == 0))) {
            return true;
        }
    }
    return false;
}

void World::runDelayedCalls() {
    size_t count = delayed_.size();
    double now = Time::time();
    for (size_t i = 0; i < count; ++i) {
        if (!delayed_[i].alive || now + kTimeEpsilon < delayed_[i].due) {
            continue;
        }
        // Marked and moved out before it is called, because it may add delayed calls and so move
        // the list. Those it adds wait for the next frame, even with a delay of 0.
        delayed_[i].alive = false;
        std::function<void()> call = std::move(delayed_[i].call);
        call();
    }
    delayed_.erase(
        std::remove_if(delayed_.begin(), delayed_.end(), [](const DelayedCall& d) { return !d.alive; }),
        delayed_.end());
}

// ---- the frame ----

void World::frame(float unscaledDelta, const InputFrame& input) {
    Time::advance(unscaledDelta);
    Input::setFrame(input);
    for (size_t i = 0; i < systems_.size(); ++i) {
        systems_[i]->onInput(*this);
    }
    mergeAddedComponents();
    runFirstFrames();
    // Components created by the first-frame hooks join the lists here, but runFrameSteps passes
    // over them until their own first frame has run.
    mergeAddedComponents();
    runFrameSteps();
    runDelayedCalls();
    runRoutines();
    for (size_t i = 0; i < systems_.size(); ++i) {
        systems_[i]->onContacts(*this);
    }
    finishFrame();
}

void World::mergeAddedComponents() {
    if (addedComponents_.empty()) {
        return;
    }
    // runsBefore reads through each pointer, so the nulls left by forgetComponent must go before
    // the merge.
    dropForgottenComponents();
    // Serial numbers are unique, so the order is total and no sort needs to be stable.
    std::sort(addedComponents_.begin(), addedComponents_.end(), runsBefore);
    mergeInto(stepping_, steppingRoom_, [](const Component* c) { return c->stepsEachFrame_; });
    mergeInto(components_, componentsRoom_, [](const Component*) { return true; });
    addedComponents_.clear();
    indexStepping();
}

void World::indexStepping() {
    // Room for as many bits as the list has room for, so that they grow only when the list grows.
    steppingLive_.reserve((stepping_.capacity() + kLiveBits - 1) / kLiveBits);
    steppingLive_.assign((stepping_.size() + kLiveBits - 1) / kLiveBits, 0);
    for (size_t i = 0; i < stepping_.size(); ++i) {
        stepping_[i]->stepSlot_ = i;
        setSteppingLive(i, stepping_[i]->live_);
    }
}

void World::markStepping(const Component& c) {
    // A component not merged yet has no slot; indexStepping reads its live_ when it gets one.
    if (c.stepSlot_ != Component::kNotStepping) {
        setSteppingLive(c.stepSlot_, c.live_);
    }
}

void World::setSteppingLive(size_t slot, bool live) {
    const uint64_t bit = uint64_t{1} << (slot % kLiveBits);
    uint64_t& word = steppingLive_[slot / kLiveBits];
    word = live ? word | bit : word & ~bit;
}

template <class Take>
void World::mergeInto(std::vector<Component*>& into, std::vector<Component*>& room, Take take) {
    // With orders 0 and 5 in `into` and 3 added, `room` becomes 0, 3, 5. The swap at the end keeps
    // both buffers, so later merges can reuse their memory.
    room.clear();
    auto added = addedComponents_.begin();
    auto end = addedComponents_.end();
    for (Component* c : into) {
        for (; added != end && runsBefore(*added, c); ++added) {
            if (take(*added)) {
                room.push_back(*added);
            }
        }
        room.push_back(c);
    }
    for (; added != end; ++added) {
        if (take(*added)) {
            room.push_back(*added);
        }
    }
    into.swap(room);
}

void World::runFirstFrames() {
    if (pendingFirstFrame_.empty()) {
        return;
    }
    // The swap sends components that the hooks bring to life to the next frame's list, and keeps
    // the room of both lists.
    firstFrameBatch_.swap(pendingFirstFrame_);
    std::sort(firstFrameBatch_.begin(), firstFrameBatch_.end(), runsBefore);
    for (Component* c : firstFrameBatch_) {
        c->firstFramePending_ = false;
        // One that is off again by now does not count as done; goLive queues it anew when it
        // returns.
        if (c->live_ && !c->firstFrameDone_) {
            c->firstFrameDone_ = true;
            c->onFirstFrame();
        }
    }
    firstFrameBatch_.clear();
}

void World::runFrameSteps() {
    // Components that go live during the walk get a higher number and wait for the next frame:
    // with 40 here, one switched on by an earlier step gets 41.
    const uint64_t startSerial = activationSerial_;
    const size_t words = steppingLive_.size();
    for (size_t w = 0; w < words; ++w) {
        uint64_t bits = steppingLive_[w];
        while (bits != 0) {
            const int bit = std::countr_zero(bits);
            Component* c = stepping_[w * kLiveBits + static_cast<size_t>(bit)];
            if (c->firstFrameDone_ && c->activationSerial_ <= startSerial) {
                c->onFrame();
            }
            // A step may switch later components off: the rest of the word is read again.
            bits = steppingLive_[w] & (~uint64_t{0} << bit << 1);
        }
    }
}

void World::finishFrame() {
    removeDoomed();
    if (pendingScreen_ >= 0) {
        changeScreen();
    }
    dropForgottenComponents();
}

void World::dropForgottenComponents() {
    if (componentsDirty_) {
        std::erase(components_, nullptr);
        std::erase(stepping_, nullptr);
        indexStepping();
        componentsDirty_ = false;
    }
}

void World::changeScreen() {
    int index = pendingScreen_;
    // Cleared first, so that a screen requested by a hook or the loader during the change is kept
    // instead of being wiped.
    pendingScreen_ = -1;
    std::vector<WorldObject*> old = roots_;
    for (WorldObject* r : old) {
        if (!r->keptAcrossLoads_) {
            destroy(r);
        }
    }
    removeDoomed();
    // Room for more than a busy screen ever has at once, so that these lists do not grow in play.
    roots_.reserve(1024);
    doomed_.reserve(64);
    delayed_.reserve(256);
    routines_.reserve(256);
    screen_ = index;
    if (screenLoader_) {
        beginBatch();
        bool ok = screenLoader_(*this, index);
        endBatch();
        if (!ok) {
            // A screen with errors does not start; whatever the loader built goes without running a hook.
            removeDoomed();
            screen_ = -1;
        }
    }
}

void World::removeDoomed() {
    while (!doomed_.empty()) {
        std::vector<WorldObject*> doomed;
        // Swapped out because onDestroyed hooks may destroy further objects; those land in doomed_
        // and the outer loop takes them in its next round.
        doomed.swap(doomed_);
        for (WorldObject* o : doomed) {
            deleteObject(o);
        }
        // The list keeps its room for the next frame's destructions.
        if (doomed_.empty()) {
            doomed.clear();
            doomed_.swap(doomed);
        }
    }
}

void World::deleteObject(WorldObject* object) {
    ++structureVersion_;
    // Unlinked before the hooks run, so onDestroyed no longer finds the object through its parent
    // or the roots.
    if (object->parent_ != nullptr) {
        object->parent_->removeChild(object);
        object->parent_ = nullptr;
    } else {
        std::erase(roots_, object);
    }
    retireComponents(*object);
    delete object;
}

void World::retireComponents(WorldObject& object) {
    for (auto& c : object.components_) {
        if (c->created_ && !c->destroyed_) {
            c->destroyed_ = true;
            c->onDestroyed();
        }
        c->destroyed_ = true;
        // Comes after the hook, so that delayed calls the hook added are dropped as well.
        forgetComponent(c.get());
    }
    for (WorldObject* child : object.children_) {
        retireComponents(*child);
    }
}

void World::forgetComponent(Component* c) {
    stopAllRoutines(*c);
    cancelDelayed(*c, nullptr);
    // Nulled rather than erased, so that indexes in a running loop and the slots of other
    // components stay right; dropForgottenComponents closes the gaps later.
    std::replace(components_.begin(), components_.end(), c, static_cast<Component*>(nullptr));
    if (c->stepSlot_ != Component::kNotStepping) {
        stepping_[c->stepSlot_] = nullptr;
        // runFrameSteps does not test for null; the cleared bit is what keeps it off this slot.
        setSteppingLive(c->stepSlot_, false);
        c->stepSlot_ = Component::kNotStepping;
    }
    componentsDirty_ = true;
    std::erase(addedComponents_, c);
    std::erase(pendingFirstFrame_, c);
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                   [c](const RoutineEntry& e) { return e.owner == c && !e.running; }),
                    routines_.end());
    delayed_.erase(
        std::remove_if(delayed_.begin(), delayed_.end(), [c](const DelayedCall& d) { return d.owner == c; }),
        delayed_.end());
}

void World::broadcastFocus(bool focused) {
    // Between frames: components added since the last frame are told too.
    mergeAddedComponents();
    for (size_t i = 0; i < components_.size(); ++i) {
        if (components_[i] != nullptr && components_[i]->live_) {
            components_[i]->onFocusChanged(focused);
        }
    }
}

// ---- queries ----

size_t World::objectCount() const {
    size_t n = 0;
    // An explicit stack takes the place of recursion. Inactive objects count, and destroyed ones
    // do too until removeDoomed deletes them.
    std::vector<const WorldObject*> stack(roots_.begin(), roots_.end());
    while (!stack.empty()) {
        const WorldObject* o = stack.back();
        stack.pop_back();
        ++n;
        stack.insert(stack.end(), o->children_.begin(), o->children_.end());
    }
    return n;
}

namespace {
void hashBytes(uint64_t& h, const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
        h ^= p[i];
        h *= 1099511628211ull;
    }
}

void hashObject(uint64_t& h, const WorldObject& o) {
    hashBytes(h, o.name().data(), o.name().size());
    bool active = o.activeSelf();
    hashBytes(h, &active, sizeof active);
    Vec3 p = o.localPosition();
    float r = o.localRotation();
    Vec3 s = o.localScale();
    // The raw bytes go in, so values that compare equal can still hash differently, such as 0.0
    // and -0.0.
    hashBytes(h, &p, sizeof p);
    hashBytes(h, &r, sizeof r);
    hashBytes(h, &s, sizeof s);
    for (const WorldObject* c : o.children()) {
        hashObject(h, *c);
    }
}
} // namespace

uint64_t World::stateHash() const {
    uint64_t h = 1469598103934665603ull;
    for (const WorldObject* r : roots_) {
        hashObject(h, *r);
    }
    // The clock and the value of Random::peek go in too, so runs whose trees match but whose
    // timing or random state has drifted can be told apart.
    double t = Time::time();
    hashBytes(h, &t, sizeof t);
    uint32_t draw = Random::peek();
    hashBytes(h, &draw, sizeof draw);
    return h;
}

} // namespace updraft
