/*
 * Turns parsed screen or template JSON into trees of ObjectDesc, without creating any world
 * objects. readObject is the centre: it reads a plain object key by key and recurses into its
 * children, or passes an object with a "template" key to readTemplateUse, which copies the
 * description found by the lookup and changes the copy. A problem is appended with its place in
 * the file and reading mostly goes on, so one pass can report many. A returned description may
 * therefore be faulty, and callers must also look at the error list.
 */
#include "platform/data/DescriptionReader.h"

#include "platform/data/JsonText.h"
#include "platform/data/Registry.h"

#include <algorithm>
#include <string_view>

namespace updraft {

namespace {
// Deeper trees than any screen needs are refused, so a hostile file cannot exhaust the stack.
constexpr int kMaxDepth = 64;

// "A/B" below `root` by names, the first of equal siblings; "" and "." are the root itself.
ObjectDesc* findChild(ObjectDesc& root, std::string_view path) {
    // Takes one step per round: "Body/Arm" looks for "Body" among the root's children, then for
    // "Arm" among that child's. The result points into a children vector and is valid only until
    // that vector changes.
    ObjectDesc* at = &root;
    while (at != nullptr && !path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty steps and "." stay where they are, so "./Body" and "Body" reach the same child.
        if (part.empty() || part == ".") {
            continue;
        }
        auto it = std::find_if(at->children.begin(), at->children.end(),
                               [part](const ObjectDesc& c) { return c.name == part; });
        // A missing child gives null, which ends the loop and is returned.
        at = it != at->children.end() ? &*it : nullptr;
    }
    return at;
}

// Classes are compared by their ClassInfo address. If an object has two components of one class,
// the first is the one an override changes.
ComponentDesc* findComponent(ObjectDesc& object, const ClassInfo* cls) {
    for (ComponentDesc& c : object.components) {
        if (c.cls == cls) {
            return &c;
        }
    }
    return nullptr;
}

// Extends a place by a list position, as from "/objects" and 2 to "/objects/2". Positions count
// from 0.
std::string indexStep(const std::string& at, size_t n) {
    return at + "/" + std::to_string(n);
}
} // namespace

// Errors go straight into the caller's list, which must outlive the reader. The lookup may start
// another reader on the same list, so errors of several files can be mixed in it; each carries its
// own file name.
DescriptionReader::DescriptionReader(const Registry& registry, std::string file,
                                     std::vector<LoadError>& errors, TemplateLookup lookup)
    : registry_(registry), file_(std::move(file)), errors_(errors), lookup_(std::move(lookup)) {}

std::vector<ObjectDesc> DescriptionReader::readScreen(const nlohmann::json& j) {
    std::vector<ObjectDesc> objects;
    if (!j.is_object()) {
        error("", "expected {\"objects\": [...]}");
        return objects;
    }
    // Unknown keys are reported but do not stop the object list from being read.
    for (const auto& [key, value] : j.items()) {
        if (key != "objects") {
            error("/" + pointerStep(key), "unknown key '" + key + "'");
        }
    }
    auto list = j.find("objects");
    if (list == j.end()) {
        error("", "missing \"objects\"");
        return objects;
    }
    if (!list->is_array()) {
        error("/objects", "expected a list of objects");
        return objects;
    }
    // An object that cannot be read is left out and the rest are still read. Places use the
    // position in the file, so they stay right after a gap.
    for (size_t n = 0; n < list->size(); ++n) {
        if (auto object = readObject((*list)[n], indexStep("/objects", n), 0)) {
            objects.push_back(std::move(*object));
        }
    }
    return objects;
}

std::optional<ObjectDesc> DescriptionReader::readTemplate(const nlohmann::json& j) {
    // The place starts empty because the template's root object is the whole document.
    std::optional<ObjectDesc> root = readObject(j, "", 0);
    if (root) {
        root->templateRoot = true;
    }
    return root;
}

std::optional<ObjectDesc> DescriptionReader::readObject(const nlohmann::json& j, const std::string& at,
                                                        int depth) {
    if (!j.is_object()) {
        error(at, "expected an object {\"name\": ...}");
        return std::nullopt;
    }
    // Tested on entry, before any further recursion. Roots have depth 0, so depths 0 to 64 are
    // read and depth 65 is refused.
    if (depth > kMaxDepth) {
        error(at, "objects are nested more than " + std::to_string(kMaxDepth) + " deep");
        return std::nullopt;
    }
    // This key decides which other keys are allowed: a template use takes "overrides" but neither
    // "components" nor "keepAcrossLoads".
    if (j.contains("template")) {
        return readTemplateUse(j, at, depth);
    }
    ObjectDesc out;
    for (const auto& [key, value] : j.items()) {
        std::string here = at + "/" + pointerStep(key);
        if (readCommonKey(key, value, here, out)) {
            continue;
        }
        if (key == "keepAcrossLoads") {
            // The depth matters only if the value was a valid bool and true; a false on a child is
            // accepted.
            if (readBool(value, here, out.keepAcrossLoads) && out.keepAcrossLoads && depth > 0) {
                error(here, "only root objects can be kept across loads");
            }
        } else if (key == "components") {
            readComponents(value, here, out);
        } else if (key == "children") {
            readChildren(value, here, depth + 1, out);
        } else {
            error(here, "unknown key '" + key + "'");
        }
    }
    // The object is returned even without a name, so the caller keeps its place in the tree while
    // the error marks the load as failed.
    if (!j.contains("name")) {
        error(at, "missing \"name\"");
    }
    return out;
}

// Starts from the template's description, puts the use's own keys over it and applies the
// overrides last. Keys that are not given keep the template's values.
std::optional<ObjectDesc> DescriptionReader::readTemplateUse(const nlohmann::json& j, const std::string& at,
                                                             int depth) {
    const nlohmann::json& nameJson = j.at("template");
    std::string templateName;
    const ObjectDesc* base = nullptr;
    if (!nameJson.is_string()) {
        error(at + "/template", "expected a template name");
    } else {
        templateName = nameJson.get<std::string>();
        std::string why;
        // May read the used template's file first. On null, `why` holds the reason, which is
        // reported here at the place of the use.
        base = lookup_(templateName, why);
        if (base == nullptr) {
            error(at + "/template", why);
        } else if (base->keepAcrossLoads && depth > 0) {
            // A template's root is at depth 0 in its own file and may set the flag there, so the
            // rule has to be tested again where the template is used.
            error(at + "/template",
                  "'" + templateName + "' is kept across loads: use it only as a root object");
        }
    }
    // The changes go into a copy, since the template's description serves its other uses too.
    // Without a template an empty description stands in, so that mistakes in the remaining keys
    // are still reported; it is discarded at the end.
    ObjectDesc copy = base != nullptr ? *base : ObjectDesc{};
    copy.templateRoot = true;
    for (const auto& [key, value] : j.items()) {
        std::string here = at + "/" + pointerStep(key);
        if (key == "children") {
            replaceChildren(value, here, depth + 1, copy);
        } else if (key != "template" && key != "overrides" && !readCommonKey(key, value, here, copy)) {
            error(here, "unknown key '" + key + "' in a template use");
        }
    }
    // The use must give a name of its own; the one copied from the template does not count.
    if (!j.contains("name")) {
        error(at, "missing \"name\"");
    }
    // Applied after the loop so that paths are looked up among the final children, including those
    // the use replaced or added. Without a template they are skipped, as each would only add a
    // misleading error about a missing child or component.
    auto overrides = j.find("overrides");
    if (base != nullptr && overrides != j.end()) {
        applyOverrides(*overrides, at + "/overrides", templateName, copy);
    }
    return base != nullptr ? std::optional<ObjectDesc>(std::move(copy)) : std::nullopt;
}

// The keys plain objects and template uses share. False when `key` is not one of them.
bool DescriptionReader::readCommonKey(const std::string& key, const nlohmann::json& value,
                                      const std::string& at, ObjectDesc& out) {
    // True means that the key is known, even if its value was wrong. That error has been reported,
    // and false would make the caller add "unknown key" to it. A wrong value leaves the field as
    // it was.
    if (key == "name") {
        readString(value, at, out.name);
    } else if (key == "tag") {
        readString(value, at, out.tag);
    } else if (key == "active") {
        readBool(value, at, out.active);
    } else if (key == "position") {
        readVector(value, at, 0.0f, out.position);
    } else if (key == "scale") {
        // A left-out z is 1 for scale but 0 for position: [2, 3] means (2, 3, 1) here and (2, 3,
        // 0) there, so a flat scale does not shrink depth to nothing.
        readVector(value, at, 1.0f, out.scale);
    } else if (key == "rotation") {
        if (value.is_number()) {
            out.rotation = value.get<float>();
        } else {
            error(at, "expected a number");
        }
    } else {
        return false;
    }
    return true;
}

// `depth` is that of the children themselves; callers have already added the 1.
void DescriptionReader::readChildren(const nlohmann::json& j, const std::string& at, int depth,
                                     ObjectDesc& out) {
    if (!j.is_array()) {
        error(at, "expected a list of objects");
        return;
    }
    for (size_t n = 0; n < j.size(); ++n) {
        if (auto child = readObject(j[n], indexStep(at, n), depth)) {
            out.children.push_back(std::move(*child));
        }
    }
}

// A template use's own children take the place of the template's children of the same name; the others
// are added after them.
void DescriptionReader::replaceChildren(const nlohmann::json& j, const std::string& at, int depth,
                                        ObjectDesc& copy) {
    // Read into a separate description first, so the new children can be matched by name against
    // those of the copy.
    ObjectDesc given;
    readChildren(j, at, depth, given);
    for (ObjectDesc& child : given.children) {
        // The search also sees children added by earlier rounds: if the use gives two named "Arm"
        // and the template has none, the first is added and the second replaces it.
        auto same = std::find_if(copy.children.begin(), copy.children.end(),
                                 [&child](const ObjectDesc& c) { return c.name == child.name; });
        // The whole child is exchanged, with its components and its own children; nothing of the
        // template's child is merged in. It keeps the old position in the list.
        if (same != copy.children.end()) {
            *same = std::move(child);
        } else {
            copy.children.push_back(std::move(child));
        }
    }
}

void DescriptionReader::readComponents(const nlohmann::json& j, const std::string& at, ObjectDesc& out) {
    if (!j.is_array()) {
        error(at, "expected a list of components");
        return;
    }
    for (size_t n = 0; n < j.size(); ++n) {
        readComponent(j[n], indexStep(at, n), out);
    }
}

void DescriptionReader::readComponent(const nlohmann::json& j, const std::string& at, ObjectDesc& out) {
    if (!j.is_object()) {
        error(at, "expected a component {\"type\": ...}");
        return;
    }
    auto type = j.find("type");
    if (type == j.end()) {
        error(at, "missing \"type\"");
        return;
    }
    if (!type->is_string()) {
        error(at + "/type", "expected a component class name");
        return;
    }
    std::string className = type->get<std::string>();
    ComponentDesc c;
    // The place travels with the component, because a template's description is copied into
    // objects of other files and outlives the JSON it came from.
    c.file = file_;
    c.pointer = at;
    c.cls = registry_.find(className);
    // Without the class its field names are unknown, so the remaining keys are not looked at.
    if (c.cls == nullptr) {
        error(at + "/type", "unknown component '" + className + "'");
        return;
    }
    for (const auto& [key, value] : j.items()) {
        std::string here = at + "/" + pointerStep(key);
        if (key == "type") {
            continue;
        }
        // "enabled" and "order" belong to every component and are taken before the class's fields
        // are searched.
        if (key == "enabled") {
            readBool(value, here, c.enabled);
        } else if (key == "order") {
            // A number written with a fraction is refused, even 2.0, rather than being cut to an
            // int.
            if (value.is_number_integer()) {
                c.order = value.get<int>();
            } else {
                error(here, "expected an int");
            }
        } else if (const FieldInfo* field = c.cls->field(key)) {
            // The value is stored with its field as it stands; whether it suits the field's type
            // is not tested here.
            c.fields.push_back({field, value, file_, here});
        } else {
            error(here, "unknown field '" + key + "' of " + className);
        }
    }
    out.components.push_back(std::move(c));
}

void DescriptionReader::applyOverrides(const nlohmann::json& j, const std::string& at,
                                       const std::string& templateName, ObjectDesc& copy) {
    if (!j.is_object()) {
        error(at, "expected {\"Class.field\": value, ...}");
        return;
    }
    for (const auto& [key, value] : j.items()) {
        applyOverride(key, value, at + "/" + pointerStep(key), templateName, copy);
    }
}

// "Class.field" on the copy's root or "Child/Path:Class.field" on a child: the value replaces the one in
// the template's description, so the field is loaded once, with the new value. "Class.enabled" switches
// the component as the "enabled" key of a component does.
void DescriptionReader::applyOverride(const std::string& key, const nlohmann::json& value,
                                      const std::string& at, const std::string& templateName,
                                      ObjectDesc& copy) {
    // The last colon separates path and member, so a child's name may contain colons.
    // "Body/Arm:Mover.speed" splits into the path "Body/Arm" and the member "Mover.speed", then at
    // the dot into "Mover" and "speed".
    size_t colon = key.rfind(':');
    std::string childPath = colon == std::string::npos ? "" : key.substr(0, colon);
    std::string member = colon == std::string::npos ? key : key.substr(colon + 1);
    size_t dot = member.find('.');
    // Both sides of the dot must have text: "Mover", ".speed" and "Mover." are refused.
    if (dot == std::string::npos || dot == 0 || dot + 1 == member.size()) {
        error(at, "expected \"Class.field\" or \"Child/Path:Class.field\"");
        return;
    }
    // An empty path gives the copy's root, so a key without a colon needs no special case.
    ObjectDesc* target = findChild(copy, childPath);
    if (target == nullptr) {
        error(at, "no child '" + childPath + "' in template '" + templateName + "'");
        return;
    }
    std::string className = member.substr(0, dot);
    std::string fieldName = member.substr(dot + 1);
    const ClassInfo* cls = registry_.find(className);
    if (cls == nullptr) {
        error(at, "unknown component '" + className + "'");
        return;
    }
    // An override can change a component the template has, but not add one.
    ComponentDesc* component = findComponent(*target, cls);
    if (component == nullptr) {
        std::string where = childPath.empty() ? "the root" : "'" + childPath + "'";
        error(at, where + " of template '" + templateName + "' has no " + className);
        return;
    }
    // Handled before the field lookup because the switch is part of the component's description,
    // not one of the class's fields.
    if (fieldName == "enabled") {
        readBool(value, at, component->enabled);
        return;
    }
    const FieldInfo* field = cls->field(fieldName);
    if (field == nullptr) {
        error(at, "unknown field '" + fieldName + "' of " + className);
        return;
    }
    for (FieldDesc& f : component->fields) {
        if (f.info == field) {
            // The file and place are replaced along with the value, so a problem with it points to
            // the override and not to the template. The field keeps its position in the list.
            f = {field, value, file_, at};
            return;
        }
    }
    // The template did not set this field, so it is added after those it did set.
    component->fields.push_back({field, value, file_, at});
}

// On a wrong type the error is recorded and `out` keeps its earlier value, such as a default or
// the template's; the same holds for readBool and readVector.
bool DescriptionReader::readString(const nlohmann::json& j, const std::string& at, std::string& out) {
    if (!j.is_string()) {
        error(at, "expected a string");
        return false;
    }
    out = j.get<std::string>();
    return true;
}

bool DescriptionReader::readBool(const nlohmann::json& j, const std::string& at, bool& out) {
    if (!j.is_boolean()) {
        error(at, "expected a bool");
        return false;
    }
    out = j.get<bool>();
    return true;
}

bool DescriptionReader::readVector(const nlohmann::json& j, const std::string& at, float defaultZ,
                                   Vec3& out) {
    bool ok = j.is_array() && j.size() >= 2 && j.size() <= 3;
    // `ok` is tested first, so nothing is indexed unless the value is a list of two or three
    // elements.
    for (size_t n = 0; ok && n < j.size(); ++n) {
        ok = j[n].is_number();
    }
    if (!ok) {
        error(at, "expected a vector [x, y] or [x, y, z]");
        return false;
    }
    out = {j[0].get<float>(), j[1].get<float>(), j.size() == 3 ? j[2].get<float>() : defaultZ};
    return true;
}

// Records the problem and returns; stopping or carrying on is left to the caller.
void DescriptionReader::error(const std::string& at, const std::string& message) {
    errors_.push_back({file_, at, message});
}

} // namespace updraft
