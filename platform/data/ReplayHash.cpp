/*
 * Folds the state of a world into one 64-bit number so that two runs can be compared. The hash
 * starts from World::stateHash, then takes in each root's object tree, parents before children.
 * Component fields are read through the registry as Values, so a newly registered field joins the
 * hash without changes here.
 */
#include "platform/data/ReplayHash.h"

#include "platform/data/Registry.h"
#include "platform/world/World.h"
#include "platform/world/WorldObject.h"

namespace updraft {

namespace {

class Hasher {
public:
    // The running hash starts at the seed, so whatever the seed covers carries through to the
    // result.
    explicit Hasher(uint64_t seed) : h_(seed) {}

    void bytes(const void* data, size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) {
            h_ ^= p[i];
            h_ *= 1099511628211ull;
        }
    }
    // Hashes the raw bytes, so pass only types without padding, whose content would be arbitrary.
    template <class T>
    void pod(const T& x) {
        bytes(&x, sizeof x);
    }
    // The length goes first to keep neighbouring texts apart: "ab", "c" and "a", "bc" would
    // otherwise feed identical bytes.
    void text(const std::string& s) {
        pod(s.size());
        bytes(s.data(), s.size());
    }

    void value(const Value& v) {
        // The kind separates values that share a representation, such as None and an empty list's
        // missing elements.
        pod(v.kind);
        switch (v.kind) {
        case Value::Kind::None:
            break;
        case Value::Kind::Bool:
            pod(v.b);
            break;
        case Value::Kind::Int:
            pod(v.i);
            break;
        case Value::Kind::Float:
            pod(v.f);
            break;
        case Value::Kind::String:
            text(v.s);
            break;
        case Value::Kind::Vector:
            vec(v.v);
            break;
        case Value::Kind::Colour:
            pod(v.c.r);
            pod(v.c.g);
            pod(v.c.b);
            pod(v.c.a);
            break;
        case Value::Kind::Object:
            // The path stands in for the pointer, because addresses differ from run to run.
            text(v.object != nullptr ? v.object->path() : std::string());
            break;
        case Value::Kind::List:
            pod(v.list.size());
            for (const Value& e : v.list) {
                value(e);
            }
            break;
        }
    }

    void object(const WorldObject& o, const Registry& registry) {
        text(o.name());
        for (const auto& c : o.components()) {
            bool enabled = c->enabled();
            // Hashed before the class lookup, so a component of an unregistered class still
            // contributes its enabled flag.
            pod(enabled);
            const ClassInfo* cls = registry.classOf(*c);
            if (cls == nullptr) {
                continue;
            }
            text(cls->name);
            // Fields are taken in registration order, so reordering them changes the hash.
            for (const FieldInfo& f : cls->fields) {
                value(f.read(*c));
            }
        }
        for (const WorldObject* child : o.children()) {
            object(*child, registry);
        }
    }

    uint64_t result() const { return h_; }

private:
    // Vectors field by field, so that padding never reaches the hash.
    void vec(const Vec3& v) {
        pod(v.x);
        pod(v.y);
        pod(v.z);
    }

    uint64_t h_;
};

} // namespace

uint64_t replayHash(const World& world) {
    Hasher h(world.stateHash());
    const Registry& registry = Registry::global();
    for (const WorldObject* root : world.roots()) {
        h.object(*root, registry);
    }
    return h.result();
}

} // namespace updraft
