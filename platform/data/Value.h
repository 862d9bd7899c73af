#pragma once

#include "platform/core/Color.h"
#include "platform/core/Vec3.h"

#include <string>
#include <vector>

namespace updraft {

class WorldObject;

// A field's value or an operation's argument as the runner and the bindings see it.
struct Value {
    enum class Kind { None, Bool, Int, Float, String, Vector, Colour, Object, List };

    Kind kind = Kind::None;
    bool b = false;
    int i = 0;
    float f = 0.0f;
    std::string s;
    Vec3 v{};
    Color c{};
    WorldObject* object = nullptr;
    std::vector<Value> list;

    static Value none() { return {}; }
    static Value of(bool x) {
        Value r;
        r.kind = Kind::Bool;
        r.b = x;
        return r;
    }
    static Value of(int x) {
        Value r;
        r.kind = Kind::Int;
        r.i = x;
        return r;
    }
    static Value of(float x) {
        Value r;
        r.kind = Kind::Float;
        r.f = x;
        return r;
    }
    static Value of(std::string x) {
        Value r;
        r.kind = Kind::String;
        r.s = std::move(x);
        return r;
    }
    static Value of(Vec3 x) {
        Value r;
        r.kind = Kind::Vector;
        r.v = x;
        return r;
    }
    static Value of(Color x) {
        Value r;
        r.kind = Kind::Colour;
        r.c = x;
        return r;
    }
    static Value ofObject(WorldObject* x) {
        Value r;
        r.kind = Kind::Object;
        r.object = x;
        return r;
    }
    static Value ofList(std::vector<Value> x) {
        Value r;
        r.kind = Kind::List;
        r.list = std::move(x);
        return r;
    }

    // As the runner prints it: true/false, numbers, "(x, y, z)", object paths, "none".
    std::string toString() const;
    // Numbers as float (ints and bools convert); false for other kinds.
    bool asNumber(float& out) const;
};

} // namespace updraft
