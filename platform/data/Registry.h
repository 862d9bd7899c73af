#pragma once

#include "platform/core/Color.h"
#include "platform/core/Vec3.h"
#include "platform/data/AssetRefs.h"
#include "platform/data/Binding.h"
#include "platform/data/JsonView.h"
#include "platform/data/Value.h"
#include "platform/world/Component.h"
#include "platform/world/Template.h"
#include "platform/world/WorldObject.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace updraft {

// What a field loader needs from the screen loader. Errors are reported at the JSON location that is
// being read; references are resolved once every object of the batch exists.
class FieldContext {
public:
    virtual ~FieldContext() = default;
    virtual void error(const std::string& message) = 0;
    // `set` returns an error message, or an empty string when the object suits the field.
    virtual void resolveObject(const std::string& path, std::function<std::string(WorldObject*)> set) = 0;
    virtual TemplateRef findTemplate(const std::string& name) = 0;
    virtual bool spriteExists(const std::string& name) = 0;
    virtual bool clipExists(const std::string& name) = 0;
};

struct FieldInfo {
    std::string name;
    std::string typeName;
    std::function<void(Component&, JsonView, FieldContext&)> load;
    std::function<Value(const Component&)> read;
    // Set for a static field of the class, read without an instance.
    std::function<Value()> readStatic;
    // A copy of the value the field holds, and giving such a copy back to a field; empty for fields
    // that are never loaded.
    std::function<std::shared_ptr<const void>(const Component&)> keep;
    std::function<void(Component&, const void*)> give;
};

struct OperationInfo {
    std::string name;
    std::vector<Value::Kind> params;
    std::function<void(Component&, const std::vector<Value>&)> call;
};

struct ClassInfo {
    std::string name;
    std::function<Component*(WorldObject&)> add;
    std::function<Component*(const WorldObject&)> get;
    // The static `instance` of single-instance classes; empty for the others.
    std::function<Component*()> instance;
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;
    // Classes a screen must hold wherever it holds this one, or copies it from a template: the loader
    // refuses the screen otherwise, so the code may count on their instances.
    std::vector<std::string> needs;

    const FieldInfo* field(const std::string& fieldName) const;
    const OperationInfo* operation(const std::string& opName) const;
};

std::string kindName(Value::Kind kind);

// Reading JSON values into fields and fields into Values, by C++ type.
template <class T, class Enable = void>
struct FieldTraits;

template <>
struct FieldTraits<bool> {
    static constexpr const char* name = "bool";
    static void load(bool& f, JsonView j, FieldContext& ctx) {
        if (!j.isBool()) {
            ctx.error("expected a bool");
            return;
        }
        f = j.asBool();
    }
    static Value read(bool f) { return Value::of(f); }
};

template <>
struct FieldTraits<int> {
    static constexpr const char* name = "int";
    static void load(int& f, JsonView j, FieldContext& ctx) {
        if (!j.isInteger()) {
            ctx.error("expected an int");
            return;
        }
        f = j.asInt();
    }
    static Value read(int f) { return Value::of(f); }
};

template <>
struct FieldTraits<float> {
    static constexpr const char* name = "float";
    static void load(float& f, JsonView j, FieldContext& ctx) {
        if (!j.isNumber()) {
            ctx.error("expected a number");
            return;
        }
        f = j.asFloat();
    }
    static Value read(float f) { return Value::of(f); }
};

template <>
struct FieldTraits<std::string> {
    static constexpr const char* name = "string";
    static void load(std::string& f, JsonView j, FieldContext& ctx) {
        if (!j.isString()) {
            ctx.error("expected a string");
            return;
        }
        f = j.asString();
    }
    static Value read(const std::string& f) { return Value::of(f); }
};

template <>
struct FieldTraits<Vec3> {
    static constexpr const char* name = "vector";
    static void load(Vec3& f, JsonView j, FieldContext& ctx);
    static Value read(Vec3 f) { return Value::of(f); }
};

template <>
struct FieldTraits<Color> {
    static constexpr const char* name = "colour";
    static void load(Color& f, JsonView j, FieldContext& ctx);
    static Value read(Color f) { return Value::of(f); }
};

template <>
struct FieldTraits<SpriteRef> {
    static constexpr const char* name = "sprite";
    static void load(SpriteRef& f, JsonView j, FieldContext& ctx);
    static Value read(const SpriteRef& f) { return Value::of(f.name()); }
};

template <>
struct FieldTraits<ClipRef> {
    static constexpr const char* name = "sound clip";
    static void load(ClipRef& f, JsonView j, FieldContext& ctx);
    static Value read(const ClipRef& f) { return Value::of(f.name); }
};

template <>
struct FieldTraits<TemplateRef> {
    static constexpr const char* name = "template";
    static void load(TemplateRef& f, JsonView j, FieldContext& ctx);
    static Value read(TemplateRef f) { return f != nullptr ? Value::of(f->name()) : Value::none(); }
};

template <>
struct FieldTraits<Binding> {
    static constexpr const char* name = "binding";
    static void load(Binding& f, JsonView j, FieldContext& ctx);
    static Value read(const Binding& f);
};

template <>
struct FieldTraits<WorldObject*> {
    static constexpr const char* name = "object";
    static void load(WorldObject*& f, JsonView j, FieldContext& ctx) {
        if (j.isNull()) {
            f = nullptr;
            return;
        }
        if (!j.isString()) {
            ctx.error("expected an object path");
            return;
        }
        ctx.resolveObject(j.asString(), [&f](WorldObject* o) {
            f = o;
            return std::string{};
        });
    }
    static Value read(WorldObject* f) { return Value::ofObject(f); }
};

std::string componentClassName(const std::type_info& type);

// A reference to a component: the JSON names the object that carries it.
template <class T>
struct FieldTraits<T*, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static constexpr const char* name = "component";
    static void load(T*& f, JsonView j, FieldContext& ctx) {
        if (j.isNull()) {
            f = nullptr;
            return;
        }
        if (!j.isString()) {
            ctx.error("expected an object path");
            return;
        }
        std::string path = j.asString();
        ctx.resolveObject(path, [&f, path](WorldObject* o) {
            f = o->getComponent<T>();
            return f != nullptr ? std::string{} : "'" + path + "' has no " + componentClassName(typeid(T));
        });
    }
    static Value read(T* f) { return Value::ofObject(f != nullptr ? &f->object() : nullptr); }
};

template <class E>
struct FieldTraits<std::vector<E>> {
    static constexpr const char* name = "list";
    static void load(std::vector<E>& f, JsonView j, FieldContext& ctx) {
        if (!j.isArray()) {
            ctx.error(std::string("expected a list of ") + FieldTraits<E>::name);
            return;
        }
        f.clear();
        f.resize(j.size());
        for (size_t n = 0; n < j.size(); ++n) {
            FieldTraits<E>::load(f[n], j[n], ctx);
        }
    }
    static Value read(const std::vector<E>& f) {
        std::vector<Value> out;
        out.reserve(f.size());
        for (const E& e : f) {
            out.push_back(FieldTraits<E>::read(e));
        }
        return Value::ofList(std::move(out));
    }
};

// Operation parameters from Values.
template <class A>
struct ArgTraits;
template <>
struct ArgTraits<int> {
    static constexpr Value::Kind kind = Value::Kind::Int;
    static int get(const Value& v) { return v.kind == Value::Kind::Float ? static_cast<int>(v.f) : v.i; }
};
template <>
struct ArgTraits<float> {
    static constexpr Value::Kind kind = Value::Kind::Float;
    static float get(const Value& v) { return v.kind == Value::Kind::Int ? static_cast<float>(v.i) : v.f; }
};
template <>
struct ArgTraits<long> {
    static constexpr Value::Kind kind = Value::Kind::Int;
    static long get(const Value& v) { return v.kind == Value::Kind::Float ? static_cast<long>(v.f) : v.i; }
};
template <>
struct ArgTraits<bool> {
    static constexpr Value::Kind kind = Value::Kind::Bool;
    static bool get(const Value& v) { return v.b; }
};
template <>
struct ArgTraits<std::string> {
    static constexpr Value::Kind kind = Value::Kind::String;
    static std::string get(const Value& v) { return v.s; }
};
// A text argument read in place: the call's arguments outlive the call.
template <>
struct ArgTraits<std::string_view> {
    static constexpr Value::Kind kind = Value::Kind::String;
    static std::string_view get(const Value& v) { return v.s; }
};
template <>
struct ArgTraits<Vec3> {
    static constexpr Value::Kind kind = Value::Kind::Vector;
    static Vec3 get(const Value& v) { return v.v; }
};

template <class T>
class ClassBuilder {
public:
    explicit ClassBuilder(ClassInfo& info) : info_(info) {}

    template <class M>
    ClassBuilder& field(const std::string& name, M T::*member) {
        using Traits = FieldTraits<M>;
        info_.fields.push_back(
            {name,
             Traits::name,
             [member](Component& c, JsonView j, FieldContext& ctx) {
                 Traits::load(static_cast<T&>(c).*member, j, ctx);
             },
             [member](const Component& c) { return Traits::read(static_cast<const T&>(c).*member); },
             {},
             [member](const Component& c) -> std::shared_ptr<const void> {
                 return std::make_shared<M>(static_cast<const T&>(c).*member);
             },
             [member](Component& c, const void* value) {
                 static_cast<T&>(c).*member = *static_cast<const M*>(value);
             }});
        return *this;
    }

    // A value worked out when read (for the runner), not loaded from screen files.
    ClassBuilder& computed(const std::string& name, Value (*read)(const T&)) {
        info_.fields.push_back(
            {name,
             "computed",
             [name](Component&, JsonView, FieldContext& ctx) { ctx.error("'" + name + "' cannot be set"); },
             [read](const Component& c) { return read(static_cast<const T&>(c)); },
             {},
             {},
             {}});
        return *this;
    }

    // A static field: one value for the whole class, read without an instance and never loaded.
    template <class M>
    ClassBuilder& staticField(const std::string& name, const M* member) {
        using Traits = FieldTraits<M>;
        info_.fields.push_back({name,
                                Traits::name,
                                [name](Component&, JsonView, FieldContext& ctx) {
                                    ctx.error("'" + name + "' is shared by the class and cannot be set");
                                },
                                [member](const Component&) { return Traits::read(*member); },
                                [member]() { return Traits::read(*member); },
                                {},
                                {}});
        return *this;
    }

    // A screen holding this class, or a template with it that the screen copies, must hold `className` too.
    ClassBuilder& needs(const std::string& className) {
        info_.needs.push_back(className);
        return *this;
    }

    template <class R, class... A>
    ClassBuilder& op(const std::string& name, R (T::*method)(A...)) {
        info_.operations.push_back({name,
                                    {ArgTraits<std::decay_t<A>>::kind...},
                                    [method](Component& c, const std::vector<Value>& args) {
                                        callWith(static_cast<T&>(c), method, args,
                                                 std::index_sequence_for<A...>{});
                                    }});
        return *this;
    }

private:
    template <class R, class... A, size_t... I>
    static void callWith(T& target, R (T::*method)(A...), const std::vector<Value>& args,
                         std::index_sequence<I...>) {
        (target.*method)(ArgTraits<std::decay_t<A>>::get(args[I])...);
    }

    ClassInfo& info_;
};

// Every component class that screen files, the runner and bindings can name, with its fields and
// operations.
class Registry {
public:
    static Registry& global();

    // Registering a class again describes it anew in place, so references to it stay valid.
    template <class T>
    ClassBuilder<T> add(const std::string& name) {
        auto& slot = classes_[name];
        if (!slot) {
            slot = std::make_unique<ClassInfo>();
        }
        ClassInfo& info = *slot;
        info = ClassInfo{};
        info.name = name;
        info.add = [](WorldObject& o) -> Component* { return o.addComponent<T>(); };
        info.get = [](const WorldObject& o) -> Component* { return o.getComponent<T>(); };
        if constexpr (requires { T::instance; }) {
            info.instance = []() -> Component* { return T::instance; };
        }
        byType_[std::type_index(typeid(T))] = &info;
        return ClassBuilder<T>(info);
    }

    const ClassInfo* find(const std::string& name) const;
    const ClassInfo* classOf(const Component& component) const;
    const ClassInfo* classOf(const std::type_info& type) const;
    const std::map<std::string, std::unique_ptr<ClassInfo>>& classes() const { return classes_; }

    // The component of `cls` on `object`, or its instance when object is null.
    static Component* resolve(const ClassInfo& cls, const WorldObject* object);

private:
    std::map<std::string, std::unique_ptr<ClassInfo>> classes_;
    std::map<std::type_index, ClassInfo*> byType_;
};

} // namespace updraft
