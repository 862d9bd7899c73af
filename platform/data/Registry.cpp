/*
 * Looks up registered component classes and turns JSON from screen files into typed field values.
 * Lookups go through one shared registry, by class name or by C++ type, and give null when nothing
 * matches. Each loader checks the shape of its JSON, reports a mismatch through the FieldContext
 * and returns without throwing. Bindings tie the two halves together: their text is split into
 * class and operation, checked against the registry, and a named target object is filled in later,
 * when the context resolves its path.
 */
#include "platform/data/Registry.h"

#include "platform/data/JsonAccess.h"

#include <algorithm>
#include <cstdlib>

namespace updraft {

// Built on the first call, so code that registers classes during static initialisation finds it
// ready whatever the order of the source files.
Registry& Registry::global() {
    static Registry registry;
    return registry;
}

// The ClassInfo is held by pointer in the map, so the address returned here stays valid when more
// classes are registered.
const ClassInfo* Registry::find(const std::string& name) const {
    auto it = classes_.find(name);
    return it != classes_.end() ? it->second.get() : nullptr;
}

// Matches the exact type only: a class derived from a registered one gives null unless it is
// registered itself.
const ClassInfo* Registry::classOf(const std::type_info& type) const {
    auto it = byType_.find(std::type_index(type));
    return it != byType_.end() ? it->second : nullptr;
}

const ClassInfo* Registry::classOf(const Component& component) const {
    return classOf(typeid(component));
}

// A given object is the only place searched: when it lacks the component the result is null, with
// no fallback to the class instance. Without an object, the result is null for a class that has no
// instance accessor, and may be null for one that has.
Component* Registry::resolve(const ClassInfo& cls, const WorldObject* object) {
    if (object != nullptr) {
        return cls.get(*object);
    }
    return cls.instance ? cls.instance() : nullptr;
}

// The pointer leads into the `fields` vector, so adding fields or registering the class again
// invalidates it. The same holds for operation() and its vector.
const FieldInfo* ClassInfo::field(const std::string& fieldName) const {
    for (const FieldInfo& f : fields) {
        if (f.name == fieldName) {
            return &f;
        }
    }
    return nullptr;
}

const OperationInfo* ClassInfo::operation(const std::string& opName) const {
    for (const OperationInfo& o : operations) {
        if (o.name == opName) {
            return &o;
        }
    }
    return nullptr;
}

// Falls back to a neutral phrase because the result is put straight into error messages, as in
// "'Door' has no the component".
std::string componentClassName(const std::type_info& type) {
    const ClassInfo* cls = Registry::global().classOf(type);
    return cls != nullptr ? cls->name : "the component";
}

std::string kindName(Value::Kind kind) {
    switch (kind) {
    case Value::Kind::Bool:
        return "bool";
    case Value::Kind::Int:
        return "int";
    case Value::Kind::Float:
        return "float";
    case Value::Kind::String:
        return "string";
    case Value::Kind::Vector:
        return "vector";
    case Value::Kind::Colour:
        return "colour";
    case Value::Kind::Object:
        return "object";
    case Value::Kind::List:
        return "list";
    case Value::Kind::None:
        break;
    }
    return "none";
}

// Two numbers leave z at 0, so [3, 4] becomes (3, 4, 0). All elements are checked before the
// assignment, so a rejected value leaves the field as it was.
void FieldTraits<Vec3>::load(Vec3& f, JsonView view, FieldContext& ctx) {
    const nlohmann::json& j = JsonAccess::json(view);
    if (!j.is_array() || j.size() < 2 || j.size() > 3) {
        ctx.error("expected a vector [x, y] or [x, y, z]");
        return;
    }
    for (const auto& e : j) {
        if (!e.is_number()) {
            ctx.error("expected a vector of numbers");
            return;
        }
    }
    f = {j[0].get<float>(), j[1].get<float>(), j.size() == 3 ? j[2].get<float>() : 0.0f};
}

namespace {
bool parseHexColour(const std::string& s, Color& out) {
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') {
        return false;
    }
    // strtol stops quietly at the first character it cannot read, so each digit is checked
    // beforehand. The cast matters because isxdigit is undefined for negative char values.
    for (size_t n = 1; n < s.size(); ++n) {
        if (!std::isxdigit(static_cast<unsigned char>(s[n]))) {
            return false;
        }
    }
    // Two hex digits map 0 .. 255 onto 0 .. 1: "#ff8000" gives red 1, green 128 / 255 (about
    // 0.502), blue 0 and, having no alpha digits, alpha 1.
    auto channel = [&s](size_t at) {
        return static_cast<float>(std::strtol(s.substr(at, 2).c_str(), nullptr, 16)) / 255.0f;
    };
    out = {channel(1), channel(3), channel(5), s.size() == 9 ? channel(7) : 1.0f};
    return true;
}
} // namespace

void FieldTraits<Color>::load(Color& f, JsonView view, FieldContext& ctx) {
    const nlohmann::json& j = JsonAccess::json(view);
    if (j.is_string()) {
        if (!parseHexColour(j.get<std::string>(), f)) {
            ctx.error("expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
        }
        return;
    }
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        for (const auto& e : j) {
            if (!e.is_number()) {
                ctx.error("expected a colour of numbers 0 .. 1");
                return;
            }
        }
        f = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(),
             j.size() == 4 ? j[3].get<float>() : 1.0f};
        return;
    }
    ctx.error("expected a colour \"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a]");
}

// Null clears the reference. An unknown name is an error and leaves the previous sprite in place,
// so the check comes before the assignment.
void FieldTraits<SpriteRef>::load(SpriteRef& f, JsonView view, FieldContext& ctx) {
    const nlohmann::json& j = JsonAccess::json(view);
    if (j.is_null()) {
        f = {};
        return;
    }
    if (!j.is_string()) {
        ctx.error("expected a sprite name");
        return;
    }
    std::string name = j.get<std::string>();
    if (!ctx.spriteExists(name)) {
        ctx.error("unknown sprite '" + name + "'");
        return;
    }
    f = SpriteRef{name};
}

void FieldTraits<ClipRef>::load(ClipRef& f, JsonView view, FieldContext& ctx) {
    const nlohmann::json& j = JsonAccess::json(view);
    if (j.is_null()) {
        f = {};
        return;
    }
    if (!j.is_string()) {
        ctx.error("expected a sound clip name");
        return;
    }
    std::string name = j.get<std::string>();
    if (!ctx.clipExists(name)) {
        ctx.error("unknown sound clip '" + name + "'");
        return;
    }
    f = {name};
}

void FieldTraits<TemplateRef>::load(TemplateRef& f, JsonView view, FieldContext& ctx) {
    const nlohmann::json& j = JsonAccess::json(view);
    if (j.is_null()) {
        f = nullptr;
        return;
    }
    if (!j.is_string()) {
        ctx.error("expected a template name");
        return;
    }
    std::string name = j.get<std::string>();
    // Unlike the sprite and clip loaders, this one assigns before checking, so an unknown name
    // leaves the field null.
    f = ctx.findTemplate(name);
    if (f == nullptr) {
        ctx.error("unknown template '" + name + "'");
    }
}

namespace {
// Converts one binding argument to the kind its operation declares, returning false with `out`
// untouched on a mismatch. An Int refuses 2.0, while a Float accepts 2. Kinds without a case here
// cannot be written as arguments.
bool loadArgument(Value& out, Value::Kind kind, const nlohmann::json& j) {
    switch (kind) {
    case Value::Kind::Bool:
        if (!j.is_boolean()) {
            return false;
        }
        out = Value::of(j.get<bool>());
        return true;
    case Value::Kind::Int:
        if (!j.is_number_integer()) {
            return false;
        }
        out = Value::of(j.get<int>());
        return true;
    case Value::Kind::Float:
        if (!j.is_number()) {
            return false;
        }
        out = Value::of(j.get<float>());
        return true;
    case Value::Kind::String:
        if (!j.is_string()) {
            return false;
        }
        out = Value::of(j.get<std::string>());
        return true;
    case Value::Kind::Vector:
        if (!j.is_array() || j.size() < 2 || j.size() > 3 ||
            !std::all_of(j.begin(), j.end(), [](const nlohmann::json& e) { return e.is_number(); })) {
            return false;
        }
        out = Value::of(Vec3{j[0].get<float>(), j[1].get<float>(), j.size() == 3 ? j[2].get<float>() : 0.0f});
        return true;
    default:
        return false;
    }
}
} // namespace

// "Class.Operation", "PATH:Class.Operation", or {"call": one of those, "args": [...]}.
void FieldTraits<Binding>::load(Binding& f, JsonView view, FieldContext& ctx) {
    const nlohmann::json& j = JsonAccess::json(view);
    const nlohmann::json* callJson = &j;
    const nlohmann::json* argsJson = nullptr;
    if (j.is_object()) {
        if (!j.contains("call") || !j["call"].is_string()) {
            ctx.error("a binding object needs \"call\": \"Class.Operation\"");
            return;
        }
        callJson = &j["call"];
        if (j.contains("args")) {
            argsJson = &j["args"];
        }
        // Refusing other keys catches a misspelling such as "arg", which would otherwise be
        // silently ignored.
        for (const auto& [key, value] : j.items()) {
            if (key != "call" && key != "args") {
                ctx.error("unknown key '" + key + "' in a binding");
                return;
            }
        }
    } else if (!j.is_string()) {
        ctx.error("expected a binding \"Class.Operation\" or \"PATH:Class.Operation\"");
        return;
    }
    std::string call = callJson->get<std::string>();
    std::string path;
    // Splits at the last colon, so the path itself may contain colons. The path is cut off before
    // the dot is searched for, so dots in object names do no harm: "Menu/v1.2:Door.Open" gives
    // path "Menu/v1.2", class "Door" and operation "Open".
    size_t colon = call.rfind(':');
    if (colon != std::string::npos) {
        path = call.substr(0, colon);
        call = call.substr(colon + 1);
    }
    size_t dot = call.find('.');
    if (dot == std::string::npos) {
        ctx.error("expected \"Class.Operation\" in binding '" + call + "'");
        return;
    }
    std::string className = call.substr(0, dot);
    std::string opName = call.substr(dot + 1);
    const ClassInfo* cls = Registry::global().find(className);
    if (cls == nullptr) {
        ctx.error("unknown component '" + className + "'");
        return;
    }
    const OperationInfo* op = cls->operation(opName);
    if (op == nullptr) {
        ctx.error("unknown operation '" + opName + "' of " + className);
        return;
    }
    // Missing "args" counts as zero arguments, which suits an operation without parameters. The
    // count must match exactly, since the call later reads one argument per parameter by index.
    size_t given = argsJson != nullptr && argsJson->is_array() ? argsJson->size() : 0;
    if ((argsJson != nullptr && !argsJson->is_array()) || given != op->params.size()) {
        ctx.error(className + "." + opName + " takes " + std::to_string(op->params.size()) + " argument(s)");
        return;
    }
    f.cls = cls;
    f.op = op;
    f.args.assign(given, Value{});
    for (size_t n = 0; n < given; ++n) {
        if (!loadArgument(f.args[n], op->params[n], (*argsJson)[n])) {
            ctx.error("argument " + std::to_string(n + 1) + " of " + className + "." + opName + " must be " +
                      kindName(op->params[n]));
            return;
        }
    }
    if (!path.empty()) {
        // The target object may not exist yet, so the check for the component waits until the path
        // is resolved. The callback writes through a reference to `f`, so the binding must not
        // move or be destroyed before then.
        ctx.resolveObject(path, [&f, cls, path](WorldObject* o) {
            f.target = o;
            // An empty string tells the context that the object suits the binding.
            return cls->get(*o) != nullptr ? std::string{} : "'" + path + "' has no " + cls->name;
        });
    } else if (!cls->instance) {
        ctx.error(className + " has no instance: bind it as \"PATH:" + className + "." + opName + "\"");
    }
}

// Gives the same "PATH:Class.Operation" text that load accepts, leaving out the arguments. A
// binding that was never set reads as none.
Value FieldTraits<Binding>::read(const Binding& f) {
    if (f.cls == nullptr || f.op == nullptr) {
        return Value::none();
    }
    std::string prefix = f.target != nullptr ? f.target->path() + ":" : "";
    return Value::of(prefix + f.cls->name + "." + f.op->name);
}

} // namespace updraft
