#pragma once

#include "platform/data/Registry.h"

#include <array>
#include <string>
#include <vector>

namespace updraft {

// What an animator's track changes on its target object.
enum class AnimatedProperty { Position, Scale, Rotation, Color, Alpha, Active };

// One key of a track. Vectors use x, y, z; numbers and bools the first slot; colours r, g, b, a.
struct AnimatorKey {
    float time = 0.0f;
    std::array<float, 4> value{};
};

struct AnimatorTrack {
    // A path below the animator's object ("" is the object itself).
    std::string target;
    AnimatedProperty property = AnimatedProperty::Position;
    // In ascending time order.
    std::vector<AnimatorKey> keys;

    // Linear between keys (a bool property steps), held before the first key and after the last.
    std::array<float, 4> sample(float time) const;
};

struct AnimatorEvent {
    float time = 0.0f;
    Binding call;
};

struct AnimatorState {
    std::string name;
    float length = 0.0f;
    bool loop = false;
    // The state that follows when a non-looping state ends ("" holds the last frame).
    std::string next;
    std::vector<AnimatorTrack> tracks;
    // In ascending time order.
    std::vector<AnimatorEvent> events;
};

// From a state (or "*", any state) to another, on a trigger or when a bool has a value.
struct AnimatorTransition {
    std::string from;
    std::string to;
    std::string trigger;
    std::string boolName;
    bool value = true;

    bool fromAny() const { return from == "*"; }
    bool onTrigger() const { return !trigger.empty(); }
};

struct AnimatorParameters {
    std::vector<std::string> bools;
    std::vector<std::string> triggers;

    bool declared() const { return !bools.empty() || !triggers.empty(); }
    bool hasBool(const std::string& name) const;
    bool hasTrigger(const std::string& name) const;
};

template <>
struct FieldTraits<AnimatorState> {
    static constexpr const char* name = "animation state";
    static void load(AnimatorState& f, JsonView j, FieldContext& ctx);
    static Value read(const AnimatorState& f) { return Value::of(f.name); }
};

template <>
struct FieldTraits<std::vector<AnimatorState>> {
    static constexpr const char* name = "list of animation states";
    // Also rejects two states of the same name.
    static void load(std::vector<AnimatorState>& f, JsonView j, FieldContext& ctx);
    static Value read(const std::vector<AnimatorState>& f);
};

template <>
struct FieldTraits<AnimatorTransition> {
    static constexpr const char* name = "animation transition";
    static void load(AnimatorTransition& f, JsonView j, FieldContext& ctx);
    static Value read(const AnimatorTransition& f) { return Value::of(f.from + " -> " + f.to); }
};

template <>
struct FieldTraits<std::vector<AnimatorTransition>> {
    static constexpr const char* name = "list of animation transitions";
    static void load(std::vector<AnimatorTransition>& f, JsonView j, FieldContext& ctx);
    static Value read(const std::vector<AnimatorTransition>& f);
};

template <>
struct FieldTraits<AnimatorParameters> {
    static constexpr const char* name = "animation parameters";
    static void load(AnimatorParameters& f, JsonView j, FieldContext& ctx);
    static Value read(const AnimatorParameters& f);
};

} // namespace updraft
