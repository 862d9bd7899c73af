#pragma once

#include "platform/core/Vec3.h"
#include "platform/data/Registry.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace updraft {

// A checked description of an object read from a screen or template file, with template uses already
// expanded and their overrides merged in. Field values stay JSON until they are loaded into a component.
struct FieldDesc {
    const FieldInfo* info = nullptr;
    nlohmann::json value;
    // Where the value was written, for errors found while loading it.
    std::string file;
    std::string pointer;
};

struct ComponentDesc {
    const ClassInfo* cls = nullptr;
    bool enabled = true;
    // Unset keeps the order the component gives itself.
    std::optional<int> order;
    std::vector<FieldDesc> fields;
    // Where the component was written, for problems found once all its fields are loaded.
    std::string file;
    std::string pointer;
};

struct ObjectDesc {
    std::string name;
    std::string tag = "Untagged";
    bool active = true;
    Vec3 position{};
    float rotation = 0.0f;
    Vec3 scale{1.0f, 1.0f, 1.0f};
    bool keepAcrossLoads = false;
    // The root of a template copy: relative references below it (down to the next template root) name
    // objects of this copy.
    bool templateRoot = false;
    std::vector<ComponentDesc> components;
    std::vector<ObjectDesc> children;
};

} // namespace updraft
