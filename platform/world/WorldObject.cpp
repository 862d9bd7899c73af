/*
 * Keeps the tree of objects and works out world transforms lazily from local ones. Writes store
 * only local values and advance an epoch shared by all objects; reads such as position() go
 * through worldTransform(), which refreshes the parent chain first. Setters of world values
 * convert through the parent, so the parent link must be right before they run. Changes of
 * activity or parent end in World::sync, after the new state is in place.
 */
#include "platform/world/WorldObject.h"

#include "platform/world/Component.h"
#include "platform/world/World.h"

#include <algorithm>
#include <cmath>

namespace updraft {

namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;

Vec3 turned(Vec3 v, float c, float s) {
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

Vec3 rotateZ(Vec3 v, float degrees) {
    float r = degrees * kDegToRad;
    return turned(v, std::cos(r), std::sin(r));
}

// A scale of zero gives 0 instead of infinity, so an axis flattened by a parent comes back as
// local 0 and not as NaN.
float safeInverse(float v) {
    return std::fabs(v) < 1e-12f ? 0.0f : 1.0f / v;
}
} // namespace

WorldObject::WorldObject(World& world, std::string name) : world_(&world), name_(std::move(name)) {}

// A parent owns its children, so the whole subtree goes with it. The object does not take itself
// out of its parent's list or the roots; the caller must do that.
WorldObject::~WorldObject() {
    for (WorldObject* c : children_) {
        c->parent_ = nullptr;
        delete c;
    }
}

void WorldObject::setName(std::string name) {
    name_ = std::move(name);
    ++world_->structureVersion_;
}

bool WorldObject::activeInHierarchy() const {
    for (const WorldObject* o = this; o != nullptr; o = o->parent_) {
        if (!o->activeSelf_ || o->destroyed_) {
            return false;
        }
    }
    return true;
}

void WorldObject::setActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    activeSelf_ = active;
    world_->sync(*this);
}

void WorldObject::removeChild(WorldObject* child) {
    children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
}

void WorldObject::setParent(WorldObject* parent, bool keepWorld) {
    // Refusing itself and its own descendants keeps the tree free of cycles, on which the walks up
    // parent_ would never end.
    if (parent == parent_ || parent == this || (parent != nullptr && parent->isDescendantOf(*this))) {
        return;
    }
    // Read before the links change, because these values are worked out through the old parent.
    Vec3 worldPos = position();
    float worldRot = rotation();
    Vec3 worldScale = lossyScale();
    if (parent_ != nullptr) {
        parent_->removeChild(this);
    } else {
        auto& roots = world_->roots_;
        roots.erase(std::remove(roots.begin(), roots.end(), this), roots.end());
    }
    parent_ = parent;
    ++world_->structureVersion_;
    transformsChanged();
    if (parent_ != nullptr) {
        parent_->children_.push_back(this);
    } else {
        world_->roots_.push_back(this);
    }
    if (keepWorld) {
        setPosition(worldPos);
        setRotation(worldRot);
        Vec3 ps = parent_ != nullptr ? parent_->lossyScale() : Vec3{1.0f, 1.0f, 1.0f};
        // World scale 2 under a parent of scale 4 becomes local 0.5. This writes the field
        // directly, so transformsChanged() has to follow.
        localScale_ = {worldScale.x * safeInverse(ps.x), worldScale.y * safeInverse(ps.y),
                       worldScale.z * safeInverse(ps.z)};
        transformsChanged();
    }
    world_->sync(*this);
}

WorldObject* WorldObject::child(std::string_view name) const {
    for (WorldObject* c : children_) {
        if (c->name_ == name) {
            return c;
        }
    }
    return nullptr;
}

// Empty parts are skipped, so "/A//B/" finds the same as "A/B", and an empty path gives this
// object. Among siblings of one name only the first is searched.
WorldObject* WorldObject::find(std::string_view relativePath) const {
    const WorldObject* at = this;
    while (!relativePath.empty() && at != nullptr) {
        size_t slash = relativePath.find('/');
        std::string_view part = relativePath.substr(0, slash);
        if (!part.empty()) {
            at = at->child(part);
        }
        relativePath = slash == std::string_view::npos ? std::string_view{} : relativePath.substr(slash + 1);
    }
    return const_cast<WorldObject*>(at);
}

std::string WorldObject::path() const {
    std::string p = parent_ != nullptr ? parent_->path() : std::string{};
    return p + "/" + name_;
}

bool WorldObject::isDescendantOf(const WorldObject& other) const {
    for (const WorldObject* o = parent_; o != nullptr; o = o->parent_) {
        if (o == &other) {
            return true;
        }
    }
    return false;
}

const WorldObject::WorldTransform& WorldObject::worldTransform() const {
    if (cachedEpoch_ == transformEpoch_) {
        return cached_;
    }
    // The parent is refreshed first; its stamp is current only after that call.
    const WorldTransform* p = parent_ != nullptr ? &parent_->worldTransform() : nullptr;
    const uint64_t parentStamp = p != nullptr ? parent_->cachedStamp_ : 0;
    cachedEpoch_ = transformEpoch_;
    // If the parent still has stamp 7 and 7 was seen last time, a change elsewhere moved the epoch
    // and the cache holds.
    if (cachedStamp_ != 0 && parentStampSeen_ == parentStamp) {
        return cached_;
    }
    WorldTransform t{localPosition_, localScale_, localRotation_, 0.0f, 0.0f};
    if (p != nullptr) {
        // With a parent at (10, 0), turned 90 degrees and scaled by 2, local (1, 0) scales to (2,
        // 0), turns to (0, 2) and lands at (10, 2).
        t.position = p->position + turned(scaleBy(localPosition_, p->scale), p->cos, p->sin);
        t.rotation = p->rotation + localRotation_;
        t.scale = scaleBy(p->scale, localScale_);
    }
    const float r = t.rotation * kDegToRad;
    t.cos = std::cos(r);
    t.sin = std::sin(r);
    cached_ = t;
    // Stamps come from one counter for all objects and start at 1, so two parents never share one
    // and 0 stays free for "changed" or "no parent".
    cachedStamp_ = ++lastStamp_;
    parentStampSeen_ = parentStamp;
    return cached_;
}

Vec3 WorldObject::position() const {
    return worldTransform().position;
}

void WorldObject::setPosition(Vec3 worldPosition) {
    setTransformPart(localPosition_,
                     parent_ != nullptr ? parent_->inverseTransformPoint(worldPosition) : worldPosition);
}

float WorldObject::rotation() const {
    return worldTransform().rotation;
}

void WorldObject::setRotation(float worldDegrees) {
    setTransformPart(localRotation_, parent_ != nullptr ? worldDegrees - parent_->rotation() : worldDegrees);
}

Vec3 WorldObject::lossyScale() const {
    return worldTransform().scale;
}

Vec3 WorldObject::transformPoint(Vec3 local) const {
    const WorldTransform& t = worldTransform();
    return t.position + turned(scaleBy(local, t.scale), t.cos, t.sin);
}

// Undoes transformPoint in reverse order: offset, rotation, then scale.
Vec3 WorldObject::inverseTransformPoint(Vec3 world) const {
    Vec3 s = lossyScale();
    Vec3 p = rotateZ(world - position(), -rotation());
    return {p.x * safeInverse(s.x), p.y * safeInverse(s.y), p.z * safeInverse(s.z)};
}

Vec3 WorldObject::up() const {
    const WorldTransform& t = worldTransform();
    return turned({0.0f, 1.0f, 0.0f}, t.cos, t.sin);
}

void WorldObject::setUp(Vec3 up) {
    if (up.x == 0.0f && up.y == 0.0f) {
        return;
    }
    // Up at angle r is (-sin r, cos r), hence the swapped arguments: up (1, 0) gives -90 degrees.
    setRotation(std::atan2(-up.x, up.y) / kDegToRad);
}

void WorldObject::attach(std::unique_ptr<Component> component, bool stepsEachFrame) {
    Component* c = component.get();
    // The owner and the step flag are set before the world gets to see the component.
    c->object_ = this;
    c->stepsEachFrame_ = stepsEachFrame;
    components_.push_back(std::move(component));
    ++world_->structureVersion_;
    world_->registerComponent(c);
    if (!building_) {
        world_->syncComponent(*c);
    }
}

void WorldObject::reserve(size_t components, size_t children) {
    components_.reserve(components);
    children_.reserve(children);
}

void WorldObject::keepAcrossLoads() {
    if (parent_ != nullptr) {
        // Keeps the world placement, as setParent does by default.
        setParent(nullptr);
    }
    keptAcrossLoads_ = true;
}

} // namespace updraft
