#pragma once

#include "platform/core/Vec3.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace updraft {

class Component;
class World;

// An object of the world: a name, a tag, an active flag, a place in the hierarchy, a transform (local
// position, rotation about z in degrees, local scale) and components.
class WorldObject {
public:
    WorldObject(World& world, std::string name);
    WorldObject(const WorldObject&) = delete;
    WorldObject& operator=(const WorldObject&) = delete;
    ~WorldObject();

    World& world() const { return *world_; }
    const std::string& name() const { return name_; }
    void setName(std::string name);
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }

    // Activation.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void setActive(bool active);
    bool destroyed() const { return destroyed_; }

    // Hierarchy.
    WorldObject* parent() const { return parent_; }
    const std::vector<WorldObject*>& children() const { return children_; }
    // Keeps the world position, rotation and scale unless keepWorld is false.
    void setParent(WorldObject* parent, bool keepWorld = true);
    WorldObject* child(std::string_view name) const;
    // A path relative to this object: "A/B/C".
    WorldObject* find(std::string_view relativePath) const;
    std::string path() const;
    bool isDescendantOf(const WorldObject& other) const;

    // Transform.
    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p) { setTransformPart(localPosition_, p); }
    float localRotation() const { return localRotation_; }
    void setLocalRotation(float degrees) { setTransformPart(localRotation_, degrees); }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) { setTransformPart(localScale_, s); }

    Vec3 position() const;
    void setPosition(Vec3 worldPosition);
    float rotation() const;
    void setRotation(float worldDegrees);
    Vec3 lossyScale() const;
    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;
    void translate(Vec3 delta) { setPosition(position() + delta); }
    // The object's up direction in the world, and turning the object so that its up is `up`.
    Vec3 up() const;
    void setUp(Vec3 up);

    // Components.
    template <class T, class... Args>
    T* addComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        attach(std::move(c), !std::is_same_v<decltype(&T::onFrame), void (Component::*)()>);
        return raw;
    }
    template <class T>
    T* getComponent() const {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) {
                return t;
            }
        }
        return nullptr;
    }
    template <class T>
    T* getComponentInChildren() const {
        if (auto* t = getComponent<T>()) {
            return t;
        }
        for (WorldObject* c : children_) {
            if (auto* t = c->getComponentInChildren<T>()) {
                return t;
            }
        }
        return nullptr;
    }
    template <class T>
    void getComponentsInChildren(std::vector<T*>& out) const {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) {
                out.push_back(t);
            }
        }
        for (WorldObject* c : children_) {
            c->getComponentsInChildren(out);
        }
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Room for this many components and children in all, for a builder that knows them beforehand.
    void reserve(size_t components, size_t children);

    // Objects that live on when another screen is loaded (root objects only: the object is moved to
    // the root).
    void keepAcrossLoads();
    bool keptAcrossLoads() const { return keptAcrossLoads_; }

private:
    friend class World;
    friend class Component;

    // The world transform, worked out the way the parent chain gives it. While no transform or parent in
    // any world has changed it is taken as it is; after a change it is checked up the parent chain, and
    // worked out again only if the object's own transform changed or its parent's was worked out again
    // (or it has another parent): each working-out gets a stamp of its own, which its children keep.
    struct WorldTransform {
        Vec3 position;
        Vec3 scale;
        float rotation;
        float cos;
        float sin;
    };
    const WorldTransform& worldTransform() const;
    void transformsChanged() {
        cachedStamp_ = 0;
        ++transformEpoch_;
    }
    // A write that leaves the transform bit for bit as it was (an animation holding a pose, a follower
    // that is already there) keeps every cached world transform.
    template <class T>
    void setTransformPart(T& part, T value) {
        if (std::memcmp(&part, &value, sizeof(T)) != 0) {
            part = value;
            transformsChanged();
        }
    }
    static inline uint64_t transformEpoch_ = 1;
    static inline uint64_t lastStamp_ = 0;

    void attach(std::unique_ptr<Component> component, bool stepsEachFrame);
    void removeChild(WorldObject* child);

    World* world_;
    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool destroyed_ = false;
    bool building_ = false;
    bool keptAcrossLoads_ = false;
    WorldObject* parent_ = nullptr;
    std::vector<WorldObject*> children_;
    Vec3 localPosition_{};
    float localRotation_ = 0.0f;
    Vec3 localScale_{1.0f, 1.0f, 1.0f};
    mutable WorldTransform cached_{};
    mutable uint64_t cachedEpoch_ = 0;
    // 0 while the object's own transform has changed since the cache was filled.
    mutable uint64_t cachedStamp_ = 0;
    mutable uint64_t parentStampSeen_ = 0;
    std::vector<std::unique_ptr<Component>> components_;
};

// Activates or deactivates an object the level data may have left out; a missing object is skipped.
inline void setActive(WorldObject* object, bool active) {
    if (object != nullptr) {
        object->setActive(active);
    }
}

} // namespace updraft
