/*
 * Shared helpers for the media tests: they load component fields from JSON through the global
 * registry, collect the errors, and step a world at a fixed rate. Object references are only
 * queued while fields load, so a test that uses them must call resolveAll before reading the
 * result.
 */
#pragma once

#include "platform/data/JsonAccess.h"
#include "platform/data/Registry.h"
#include "platform/media/AudioClips.h"
#include "platform/media/AudioComponents.h"
#include "platform/world/World.h"
#include "platform/world/WorldObject.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace updraft::test {

// The loader's side of field loading, for tests: errors are collected, references resolve against a
// world ("/Abs/Path") or a root object ("Rel/Path") when resolveAll is called.
class TestFieldContext : public FieldContext {
public:
    explicit TestFieldContext(World* world = nullptr, WorldObject* root = nullptr)
        : world_(world), root_(root) {}

    void error(const std::string& message) override { errors.push_back(message); }
    // Keeps the setter for later, since the object named may not exist yet. The setter returns an
    // error message, or an empty string when it accepts the object.
    void resolveObject(const std::string& path, std::function<std::string(WorldObject*)> set) override {
        pending_.emplace_back(path, std::move(set));
    }
    TemplateRef findTemplate(const std::string&) override { return nullptr; }
    bool spriteExists(const std::string&) override { return true; }
    // Asks the real clip table, unlike the two stubs above, so clips must be registered before
    // fields that name them are loaded.
    bool clipExists(const std::string& name) override { return AudioClips::exists(name); }

    void resolveAll() {
        for (auto& [path, set] : pending_) {
            // A leading slash picks the world and anything else the root. If that one was not
            // given, the path is reported as not found.
            WorldObject* o = !path.empty() && path[0] == '/' ? (world_ ? world_->find(path) : nullptr)
                                                             : (root_ ? root_->find(path) : nullptr);
            std::string message = o != nullptr ? set(o) : "no object '" + path + "'";
            if (!message.empty()) {
                errors.push_back(message);
            }
        }
        // Cleared so that a second call does not run the same setters again.
        pending_.clear();
    }

    std::vector<std::string> errors;

private:
    World* world_;
    WorldObject* root_;
    std::vector<std::pair<std::string, std::function<std::string(WorldObject*)>>> pending_;
};

inline void ensureAudioComponentsRegistered() {
    // The global registry outlives a single test, so one known class stands for the whole set and
    // prevents registering it twice.
    if (Registry::global().find("Animator") == nullptr) {
        registerAudioComponents(Registry::global());
    }
}

// Loads every member of `fields` (but "type") into the component through its registered fields.
inline void loadFields(Component& c, const nlohmann::json& fields, TestFieldContext& ctx) {
    const ClassInfo* cls = Registry::global().classOf(c);
    for (const auto& [key, value] : fields.items()) {
        if (key == "type") {
            continue;
        }
        // A component whose class is not registered reports each field as unknown.
        const FieldInfo* field = cls != nullptr ? cls->field(key) : nullptr;
        if (field == nullptr) {
            ctx.error("unknown field '" + key + "'");
            continue;
        }
        field->load(c, JsonAccess::view(value), ctx);
    }
}

// Sixty steps make one second at normal time scale, with no input.
inline void stepFrames(World& world, int n) {
    for (int i = 0; i < n; ++i) {
        world.frame(1.0f / 60.0f, {});
    }
}

} // namespace updraft::test
