/*
 * Builds an animator's states, transitions and parameters from JSON and samples its tracks at a
 * given time. The readers check the shape of their part, report trouble to the FieldContext and,
 * where a later step depends on it, return false so that the caller stops. Order matters: a
 * track's property is read before its keys, whose values are parsed by it, and a state's tracks
 * and events before its length, which defaults to the latest of them. A load without errors leaves
 * keys and events in time order, which sampling and playback rely on.
 */
#include "platform/media/AnimatorData.h"

#include "platform/data/JsonAccess.h"
#include "platform/media/NestedFieldContext.h"

#include <algorithm>
#include <initializer_list>
#include <numeric>
#include <sstream>

namespace updraft {

using nlohmann::json;

namespace {

// readProperty casts an index in this list to AnimatedProperty, so the names must stand in the
// order of the enum's values.
constexpr const char* kPropertyNames[] = {"position", "scale", "rotation", "color", "alpha", "active"};

// Stops at the first unknown key, so a misspelt optional key is reported instead of being silently
// ignored. j must be an object.
bool onlyKeys(const json& j, std::initializer_list<const char*> allowed, FieldContext& ctx) {
    for (const auto& item : j.items()) {
        const std::string& key = item.key();
        bool known = std::any_of(allowed.begin(), allowed.end(), [&key](const char* a) { return key == a; });
        if (!known) {
            std::string list;
            for (const char* a : allowed) {
                list += (list.empty() ? "" : ", ") + std::string(a);
            }
            ctx.error("unknown key '" + key + "' (expected " + list + ")");
            return false;
        }
    }
    return true;
}

// A string member: false after reporting when it is there but not a (non-empty, if required) string.
bool readString(const json& j, const char* key, std::string& out, bool required, FieldContext& ctx) {
    // A missing optional member counts as success and leaves out as it was. The lookups below need
    // this test, since operator[] on a const json must not be given an absent key.
    if (!j.contains(key)) {
        if (required) {
            ctx.error(std::string("missing \"") + key + "\"");
        }
        return !required;
    }
    NestedFieldContext at(ctx, key);
    if (!j[key].is_string() || (required && j[key].get<std::string>().empty())) {
        at.error(required ? "expected a name" : "expected a string");
        return false;
    }
    out = j[key].get<std::string>();
    return true;
}

bool readTime(const json& j, float& out, FieldContext& ctx) {
    if (!j.is_number() || j.get<float>() < 0.0f) {
        ctx.error("expected a time in seconds, 0 or more");
        return false;
    }
    out = j.get<float>();
    return true;
}

// [1, 2] with a defaultZ of 1 gives {1, 2, 1, 0}; the fourth slot is filler, since only colours
// use all four.
bool readVectorValue(const json& v, float defaultZ, std::array<float, 4>& out, FieldContext& ctx) {
    bool ok = v.is_array() && (v.size() == 2 || v.size() == 3) &&
              std::all_of(v.begin(), v.end(), [](const json& e) { return e.is_number(); });
    if (!ok) {
        ctx.error("expected a vector [x, y] or [x, y, z]");
        return false;
    }
    out = {v[0].get<float>(), v[1].get<float>(), v.size() == 3 ? v[2].get<float>() : defaultZ, 0.0f};
    return true;
}

// Packs every property into the same four floats, so sample can treat them alike apart from
// Active; Animator::applyTrack takes out as many as the property needs.
bool readKeyValue(AnimatedProperty property, const json& v, std::array<float, 4>& out, FieldContext& ctx) {
    switch (property) {
    case AnimatedProperty::Position:
        return readVectorValue(v, 0.0f, out, ctx);
    case AnimatedProperty::Scale:
        // A 2D scale leaves depth alone rather than flattening it to 0.
        return readVectorValue(v, 1.0f, out, ctx);
    case AnimatedProperty::Rotation:
    case AnimatedProperty::Alpha:
        if (!v.is_number()) {
            ctx.error(property == AnimatedProperty::Alpha ? "expected an alpha 0 .. 1" : "expected degrees");
            return false;
        }
        out = {v.get<float>(), 0.0f, 0.0f, 0.0f};
        return true;
    case AnimatedProperty::Color: {
        // The colour loader returns nothing, so success is read from the error count of a context
        // of its own.
        NestedFieldContext at(ctx, "");
        Color c;
        FieldTraits<Color>::load(c, JsonAccess::view(v), at);
        out = {c.r, c.g, c.b, c.a};
        return at.errorCount() == 0;
    }
    case AnimatedProperty::Active:
        if (!v.is_boolean()) {
            ctx.error("expected true or false");
            return false;
        }
        out = {v.get<bool>() ? 1.0f : 0.0f, 0.0f, 0.0f, 0.0f};
        return true;
    }
    return false;
}

bool readProperty(const json& j, AnimatedProperty& out, FieldContext& ctx) {
    std::string name;
    if (!readString(j, "property", name, true, ctx)) {
        return false;
    }
    for (size_t n = 0; n < std::size(kPropertyNames); ++n) {
        if (name == kPropertyNames[n]) {
            out = static_cast<AnimatedProperty>(n);
            return true;
        }
    }
    NestedFieldContext(ctx, "property")
        .error("unknown property '" + name +
               "' (expected position, scale, rotation, color, alpha or active)");
    return false;
}

bool readKeys(const json& j, AnimatorTrack& track, FieldContext& ctx) {
    if (!j.contains("keys")) {
        ctx.error("missing \"keys\"");
        return false;
    }
    NestedFieldContext keysAt(ctx, "keys");
    const json& keys = j["keys"];
    if (!keys.is_array() || keys.empty()) {
        keysAt.error("expected a list of keys [[time, value], ...]");
        return false;
    }
    track.keys.resize(keys.size());
    for (size_t n = 0; n < keys.size(); ++n) {
        NestedFieldContext at(keysAt, std::to_string(n));
        const json& k = keys[n];
        if (!k.is_array() || k.size() != 2) {
            at.error("expected a key [time, value]");
            return false;
        }
        if (!readTime(k[0], track.keys[n].time, at) ||
            !readKeyValue(track.property, k[1], track.keys[n].value, at)) {
            return false;
        }
        // Keys out of order are refused, not sorted. Equal times pass and make a jump: with values
        // 10 and then 20 both at 1 s, sample returns 20 at 1 s.
        if (n > 0 && track.keys[n].time < track.keys[n - 1].time) {
            at.error("keys must be in time order");
            return false;
        }
    }
    return true;
}

void loadTrack(AnimatorTrack& track, const json& j, FieldContext& ctx) {
    if (!j.is_object()) {
        ctx.error("expected a track {\"target\": ..., \"property\": ..., \"keys\": [...]}");
        return;
    }
    if (!onlyKeys(j, {"target", "property", "keys"}, ctx) ||
        !readString(j, "target", track.target, false, ctx) || !readProperty(j, track.property, ctx)) {
        return;
    }
    readKeys(j, track, ctx);
}

void loadTracks(AnimatorState& state, const json& j, FieldContext& ctx) {
    if (!j.contains("tracks")) {
        return;
    }
    NestedFieldContext at(ctx, "tracks");
    if (!j["tracks"].is_array()) {
        at.error("expected a list of tracks");
        return;
    }
    state.tracks.resize(j["tracks"].size());
    for (size_t n = 0; n < state.tracks.size(); ++n) {
        NestedFieldContext trackAt(at, std::to_string(n));
        loadTrack(state.tracks[n], j["tracks"][n], trackAt);
    }
}

void loadEvent(AnimatorEvent& event, const json& j, FieldContext& ctx) {
    if (!onlyKeys(j, {"time", "call", "args"}, ctx)) {
        return;
    }
    // The binding's loader gets an object of just call and args, without the time, which
    // loadEvents has already read. A missing call goes in as null.
    json binding = json::object();
    binding["call"] = j.contains("call") ? j["call"] : json();
    if (j.contains("args")) {
        binding["args"] = j["args"];
    }
    FieldTraits<Binding>::load(event.call, JsonAccess::view(binding), ctx);
}

// Events are stored in time order. Each binding is loaded straight into its final slot, because the
// loader keeps the binding's address to fill in its target once every object exists.
void loadEvents(AnimatorState& state, const json& j, FieldContext& ctx) {
    if (!j.contains("events")) {
        return;
    }
    NestedFieldContext at(ctx, "events");
    const json& events = j["events"];
    if (!events.is_array()) {
        at.error("expected a list of events [{\"time\": ..., \"call\": ...}, ...]");
        return;
    }
    // All times are read before any binding is loaded, because the sorted slot of each event must
    // be known first. One bad time drops the whole list.
    std::vector<float> times(events.size());
    for (size_t n = 0; n < events.size(); ++n) {
        NestedFieldContext eventAt(at, std::to_string(n));
        if (!events[n].is_object() || !events[n].contains("time")) {
            eventAt.error("expected an event {\"time\": ..., \"call\": ...}");
            return;
        }
        NestedFieldContext timeAt(eventAt, "time");
        if (!readTime(events[n]["time"], times[n], timeAt)) {
            return;
        }
    }
    std::vector<size_t> order(events.size());
    std::iota(order.begin(), order.end(), size_t{0});
    // Sorting indexes instead of events keeps the file positions for the messages. Times 0.5, 0.2,
    // 0.5 give the order 1, 0, 2; being stable, the sort leaves events of equal time in file
    // order.
    std::stable_sort(order.begin(), order.end(),
                     [&times](size_t a, size_t b) { return times[a] < times[b]; });
    // Sized once, before the first binding loads; a later resize could move bindings already in
    // place.
    state.events.resize(events.size());
    for (size_t slot = 0; slot < order.size(); ++slot) {
        NestedFieldContext eventAt(at, std::to_string(order[slot]));
        state.events[slot].time = times[order[slot]];
        loadEvent(state.events[slot], events[order[slot]], eventAt);
    }
}

float latestTime(const AnimatorState& state) {
    float latest = 0.0f;
    for (const AnimatorTrack& t : state.tracks) {
        if (!t.keys.empty()) {
            latest = std::max(latest, t.keys.back().time);
        }
    }
    for (const AnimatorEvent& e : state.events) {
        latest = std::max(latest, e.time);
    }
    return latest;
}

// Without a length the state ends at its last key or event: keys up to 0.8 s and an event at 1.2 s
// give 1.2. With a length of 1 the same state is refused, since Animator::advance calls events
// only up to the length and that one would never fire.
void loadLength(AnimatorState& state, const json& j, FieldContext& ctx) {
    float latest = latestTime(state);
    if (!j.contains("length")) {
        state.length = latest;
    } else {
        NestedFieldContext at(ctx, "length");
        if (!readTime(j["length"], state.length, at)) {
            return;
        }
        if (latest > state.length) {
            std::ostringstream message;
            message << "a key or event at " << latest << " s is past the state's length of " << state.length
                    << " s";
            at.error(message.str());
            return;
        }
    }
    // A loop wraps by taking its length off the time, which gets nowhere with 0.
    if (state.loop && state.length <= 0.0f) {
        ctx.error("a looping state needs a length above 0");
    }
}

// An absent member is no error and leaves out at the value it had.
bool readBoolMember(const json& j, const char* key, bool& out, FieldContext& ctx) {
    if (!j.contains(key)) {
        return true;
    }
    if (!j[key].is_boolean()) {
        NestedFieldContext(ctx, key).error("expected true or false");
        return false;
    }
    out = j[key].get<bool>();
    return true;
}

template <class E>
void loadEach(std::vector<E>& f, const json& j, FieldContext& ctx, const char* what) {
    if (!j.is_array()) {
        ctx.error(std::string("expected a list of ") + what);
        return;
    }
    // Earlier contents are dropped, and all elements exist before the first is loaded, so none
    // moves while the loads run. Each reports under its own index, and a failed one keeps its
    // place in the list.
    f.clear();
    f.resize(j.size());
    for (size_t n = 0; n < j.size(); ++n) {
        NestedFieldContext at(ctx, std::to_string(n));
        FieldTraits<E>::load(f[n], JsonAccess::view(j[n]), at);
    }
}

bool readNames(const json& j, const char* key, std::vector<std::string>& out, FieldContext& ctx) {
    if (!j.contains(key)) {
        return true;
    }
    NestedFieldContext at(ctx, key);
    const json& list = j[key];
    bool ok = list.is_array() && std::all_of(list.begin(), list.end(),
                                             [](const json& e) { return e.is_string() && !e.empty(); });
    if (!ok) {
        at.error("expected a list of names");
        return false;
    }
    // Appended only after the whole list has passed, so a bad list adds nothing; names already in
    // out stay.
    for (const json& e : list) {
        out.push_back(e.get<std::string>());
    }
    return true;
}

Value namesOf(const std::vector<std::string>& names) {
    std::vector<Value> out;
    for (const std::string& n : names) {
        out.push_back(Value::of(n));
    }
    return Value::ofList(std::move(out));
}

} // namespace

// Before the first key its value holds, and from the last key on that one's. In between values are
// blended: 0 at 0 s and 10 at 1 s give 2.5 at 0.25 s. A track without keys gives four zeros.
std::array<float, 4> AnimatorTrack::sample(float time) const {
    if (keys.empty()) {
        return {};
    }
    // Finds the first key later than time, so a key exactly at time counts as reached and gives
    // its own value.
    auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                  [](float t, const AnimatorKey& k) { return t < k.time; });
    if (after == keys.begin()) {
        return keys.front().value;
    }
    const AnimatorKey& a = *(after - 1);
    // Active steps from key to key: true at 0 s and false at 1 s stays 1 until 1 s, where a blend
    // would cross the 0.5 that Animator::applyTrack tests half-way.
    if (after == keys.end() || property == AnimatedProperty::Active) {
        return a.value;
    }
    const AnimatorKey& b = *after;
    float t = b.time > a.time ? (time - a.time) / (b.time - a.time) : 1.0f;
    std::array<float, 4> out{};
    for (size_t n = 0; n < out.size(); ++n) {
        out[n] = a.value[n] + (b.value[n] - a.value[n]) * t;
    }
    return out;
}

bool AnimatorParameters::hasBool(const std::string& name) const {
    return std::find(bools.begin(), bools.end(), name) != bools.end();
}

bool AnimatorParameters::hasTrigger(const std::string& name) const {
    return std::find(triggers.begin(), triggers.end(), name) != triggers.end();
}

void FieldTraits<AnimatorState>::load(AnimatorState& f, JsonView view, FieldContext& ctx) {
    const json& j = JsonAccess::json(view);
    if (!j.is_object()) {
        ctx.error("expected a state {\"name\": ..., \"length\": ..., \"tracks\": [...]}");
        return;
    }
    if (!onlyKeys(j, {"name", "length", "loop", "next", "tracks", "events"}, ctx) ||
        !readString(j, "name", f.name, true, ctx) || !readBoolMember(j, "loop", f.loop, ctx) ||
        !readString(j, "next", f.next, false, ctx)) {
        return;
    }
    // Counts the errors of tracks and events apart from earlier ones, so the length is worked out
    // only from complete lists; after a failure latestTime could miss keys and mislead.
    NestedFieldContext at(ctx, "");
    loadTracks(f, j, at);
    loadEvents(f, j, at);
    if (at.errorCount() == 0) {
        loadLength(f, j, ctx);
    }
}

void FieldTraits<std::vector<AnimatorState>>::load(std::vector<AnimatorState>& f, JsonView view,
                                                   FieldContext& ctx) {
    const json& j = JsonAccess::json(view);
    loadEach(f, j, ctx, "states");
    for (size_t n = 0; n < f.size(); ++n) {
        // Each name is compared with those before it, so the later of a pair gets the message.
        // Names must differ because Animator::stateIndex returns the first match. An empty name
        // belongs to a state that failed to load and has been reported already.
        for (size_t m = 0; m < n; ++m) {
            if (!f[n].name.empty() && f[n].name == f[m].name) {
                NestedFieldContext(ctx, std::to_string(n) + "/name")
                    .error("a second state named '" + f[n].name + "'");
                return;
            }
        }
    }
}

// Reads back as the names alone, in list order; lengths, tracks and events are left out.
Value FieldTraits<std::vector<AnimatorState>>::read(const std::vector<AnimatorState>& f) {
    std::vector<std::string> names;
    for (const AnimatorState& s : f) {
        names.push_back(s.name);
    }
    return namesOf(names);
}

void FieldTraits<AnimatorTransition>::load(AnimatorTransition& f, JsonView view, FieldContext& ctx) {
    const json& j = JsonAccess::json(view);
    if (!j.is_object()) {
        ctx.error("expected a transition {\"from\": ..., \"to\": ..., \"trigger\": ...}");
        return;
    }
    if (!onlyKeys(j, {"from", "to", "trigger", "bool", "value"}, ctx) ||
        !readString(j, "from", f.from, true, ctx) || !readString(j, "to", f.to, true, ctx)) {
        return;
    }
    bool hasTrigger = j.contains("trigger");
    bool hasBool = j.contains("bool");
    // Equal flags mean both or neither. Exactly one has to be there, since it decides whether a
    // trigger or a bool drives the transition.
    if (hasTrigger == hasBool) {
        ctx.error(hasTrigger ? "a transition takes a \"trigger\" or a \"bool\", not both"
                             : "a transition needs a \"trigger\" or a \"bool\"");
        return;
    }
    if (hasTrigger) {
        if (j.contains("value")) {
            ctx.error("\"value\" goes with a \"bool\", not a \"trigger\"");
            return;
        }
        readString(j, "trigger", f.trigger, true, ctx);
        return;
    }
    if (readString(j, "bool", f.boolName, true, ctx)) {
        readBoolMember(j, "value", f.value, ctx);
    }
}

void FieldTraits<std::vector<AnimatorTransition>>::load(std::vector<AnimatorTransition>& f, JsonView view,
                                                        FieldContext& ctx) {
    const json& j = JsonAccess::json(view);
    loadEach(f, j, ctx, "transitions");
}

Value FieldTraits<std::vector<AnimatorTransition>>::read(const std::vector<AnimatorTransition>& f) {
    std::vector<Value> out;
    for (const AnimatorTransition& t : f) {
        out.push_back(FieldTraits<AnimatorTransition>::read(t));
    }
    return Value::ofList(std::move(out));
}

void FieldTraits<AnimatorParameters>::load(AnimatorParameters& f, JsonView view, FieldContext& ctx) {
    const json& j = JsonAccess::json(view);
    if (!j.is_object()) {
        ctx.error("expected parameters {\"bools\": [...], \"triggers\": [...]}");
        return;
    }
    // readNames appends, so without this reset a second load would add to the names of the first.
    f = {};
    if (!onlyKeys(j, {"bools", "triggers"}, ctx) || !readNames(j, "bools", f.bools, ctx) ||
        !readNames(j, "triggers", f.triggers, ctx)) {
        return;
    }
    std::vector<std::string> all = f.bools;
    all.insert(all.end(), f.triggers.begin(), f.triggers.end());
    // Bools and triggers share one set of names. For bools [a] and triggers [b, a] the joined list
    // is a, b, a; at n = 2 the search of the two entries before it finds a, so it is reported. A
    // search that ends at n found nothing earlier.
    for (size_t n = 0; n < all.size(); ++n) {
        if (std::find(all.begin(), all.begin() + static_cast<long>(n), all[n]) !=
            all.begin() + static_cast<long>(n)) {
            ctx.error("the parameter '" + all[n] + "' is declared twice");
            return;
        }
    }
}

// Bools come first, then triggers, in one flat list that does not say which is which.
Value FieldTraits<AnimatorParameters>::read(const AnimatorParameters& f) {
    std::vector<std::string> all = f.bools;
    all.insert(all.end(), f.triggers.begin(), f.triggers.end());
    return namesOf(all);
}

} // namespace updraft
