/*
 * Reads the value of a parsed expression from the running world, the pref store and the global
 * services. `evaluate` picks the source by kind. Kinds that concern an object go through `object`,
 * which has `access` walk the accessor from its path or class instance through each further
 * component. Nothing is cached, so the same expression can be evaluated again as the world
 * changes. Class and field names were settled during parsing, which leaves null checks here for
 * what may be absent at run time.
 */
#include "tools/sim/ExpressionEvaluator.h"

#include "platform/data/ReplayHash.h"
#include "platform/media/Mixer.h"
#include "platform/prefs/PrefStore.h"
#include "platform/services/HeadlessHost.h"
#include "platform/services/Services.h"
#include "platform/world/Time.h"
#include "platform/world/World.h"
#include "platform/world/WorldObject.h"
#include "tools/sim/ScriptError.h"

#include <climits>
#include <cstdio>

namespace updraft::sim {

namespace {
// Pads to a fixed 16 digits, so 255 becomes "00000000000000ff" and equal hashes are equal as text.
// With the terminator that takes 17 of the 24 bytes.
std::string hex(uint64_t h) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
    return buf;
}
} // namespace

Value ExpressionEvaluator::pref(PrefStore& prefs, const std::string& key) {
    // An absent key has to be sorted out first, since it would give back both defaults below just
    // as a float key does.
    if (!prefs.hasKey(key)) {
        return Value::of(std::string("missing"));
    }
    // The store keeps each key's type but does not tell it: an int key reads the same whatever default is
    // given, a float key gives back the default when read as an int.
    int low = prefs.getInt(key, INT_MIN);
    // A stored int 3 reads as 3 both times and is returned as an int. A stored float 0.5 reads as
    // INT_MIN and then INT_MAX, so the two differ and it is read again as a float.
    if (low == prefs.getInt(key, INT_MAX)) {
        return Value::of(low);
    }
    return Value::of(prefs.getFloat(key));
}

// The runner always installs a headless host, which records what the game asked.
Value ExpressionEvaluator::host(const std::string& what) {
    const auto* host = dynamic_cast<const HeadlessHost*>(&Services::host());
    if (host == nullptr) {
        throw ScriptError("the host does not record what the game asked");
    }
    if (what == "background") {
        return Value::of(host->backgroundRequests());
    }
    if (what == "quit") {
        return Value::of(host->quitRequested());
    }
    const std::vector<std::string>& urls = host->openedUrls();
    // Only the latest address is reported; the emptiness test comes first because `back()` on an
    // empty vector is undefined.
    return urls.empty() ? Value::none() : Value::of(urls.back());
}

Value ExpressionEvaluator::evaluate(const Expression& e) const {
    switch (e.kind) {
    case Expression::Kind::Access:
        return access(e.ref);
    case Expression::Kind::WidgetField:
        return widgetField(e);
    case Expression::Kind::Pref:
        return pref(prefs_, e.name);
    case Expression::Kind::Active: {
        WorldObject* o = object(e.ref);
        // An absent object gives none and not false, so a script can tell it from an inactive one.
        return o != nullptr ? Value::of(o->activeInHierarchy()) : Value::none();
    }
    case Expression::Kind::Position: {
        WorldObject* o = object(e.ref);
        return o != nullptr ? Value::of(o->position()) : Value::none();
    }
    case Expression::Kind::Scale: {
        WorldObject* o = object(e.ref);
        return o != nullptr ? Value::of(o->lossyScale()) : Value::none();
    }
    case Expression::Kind::Screen:
        return Value::of(world_.screen());
    case Expression::Kind::TimeScale:
        return Value::of(Time::timeScale());
    case Expression::Kind::Time:
        return Value::of(static_cast<float>(Time::time()));
    case Expression::Kind::Mixer: {
        float dB = 0.0f;
        // The parser accepts any single name, so a misspelt parameter is first noticed here.
        if (!Mixer::getFloat(e.name, dB)) {
            throw ScriptError("unknown mixer parameter '" + e.name + "'");
        }
        return Value::of(dB);
    }
    case Expression::Kind::Pool:
        return poolCount(e);
    case Expression::Kind::Hash:
        return Value::of(hex(replayHash(world_)));
    case Expression::Kind::Frame:
        return Value::of(static_cast<int>(Time::frameCount()));
    case Expression::Kind::Host:
        return host(e.name);
    case Expression::Kind::Services:
        return e.services.evaluate();
    }
    // Each enumerator returns or throws above, so this is reached only by a value outside the
    // enum.
    return Value::none();
}

// Does what one more chain step would do: `text /Menu/Play` reads the same field as
// `/Menu/Play:Text.text`.
Value ExpressionEvaluator::widgetField(const Expression& e) const {
    WorldObject* o = object(e.ref);
    if (o == nullptr) {
        return Value::none();
    }
    const Component* c = e.widget.cls->get(*o);
    if (c == nullptr) {
        throw ScriptError("'" + o->path() + "' has no " + e.widget.cls->name);
    }
    return read(e.widget, *c);
}

Value ExpressionEvaluator::poolCount(const Expression& e) const {
    const Component* pool = e.poolClass != nullptr ? e.poolClass->instance() : nullptr;
    if (pool == nullptr) {
        return Value::none();
    }
    Value counts = e.poolCount->read(*pool);
    if (counts.kind != Value::Kind::List) {
        throw ScriptError("Pool.poolCount is not a list of counts");
    }
    // A kind past the end of the list has never had a queue: nothing is parked in it.
    auto kind = static_cast<size_t>(e.poolKind);
    return kind < counts.list.size() ? counts.list[kind] : Value::of(0);
}

// The accessor's final value must itself be an object reference, so a chain ending in a number
// throws.
WorldObject* ExpressionEvaluator::object(const Accessor& a) const {
    return asObject(access(a), a.text);
}

Value ExpressionEvaluator::access(const Accessor& a) const {
    Value current;
    size_t next = 0;
    if (!a.path.empty()) {
        current = Value::ofObject(world_.find(a.path));
    } else {
        // Needs at least one step when the path is empty, which `parseAccessor` guarantees;
        // `front()` on an empty vector is undefined.
        const AccessStep& first = a.steps.front();
        // Static fields are tried before the instance is asked for, because a class that has them
        // may have no instance at all.
        if (first.field != nullptr && first.field->readStatic) {
            current = first.field->readStatic();
        } else {
            const Component* c = first.cls->instance ? first.cls->instance() : nullptr;
            if (c == nullptr) {
                return Value::none();
            }
            current = first.field != nullptr ? read(first, *c) : Value::ofObject(&c->object());
        }
        next = 1;
    }
    // After a path the loop starts at step 0; otherwise step 0 has already given the starting
    // value. For "Fader.image:Image.fillAmount", `current` holds what Fader.image reads, step 1
    // takes it as an object, finds its Image and reads fillAmount. A missing object ends the walk
    // with none.
    for (size_t n = next; n < a.steps.size(); ++n) {
        const AccessStep& step = a.steps[n];
        WorldObject* o = asObject(current, n > 0 ? a.steps[n - 1].text : a.path);
        if (o == nullptr) {
            return Value::none();
        }
        const Component* c = step.cls->get(*o);
        if (c == nullptr) {
            throw ScriptError("'" + o->path() + "' has no " + step.cls->name);
        }
        current = read(step, *c);
    }
    return current;
}

Value ExpressionEvaluator::read(const AccessStep& step, const Component& c) {
    Value v = step.field->read(c);
    if (!step.index) {
        return v;
    }
    // Repeats the parser's list check on the actual value, which is the first real test for a
    // "computed" field.
    if (v.kind != Value::Kind::List) {
        throw ScriptError(step.text + " is not a list");
    }
    return *step.index < v.list.size() ? v.list[*step.index] : Value::none();
}

WorldObject* ExpressionEvaluator::asObject(const Value& v, const std::string& what) {
    // None passes as null instead of throwing, which lets `access` stop quietly at an unset
    // reference.
    if (v.kind == Value::Kind::None) {
        return nullptr;
    }
    if (v.kind != Value::Kind::Object) {
        throw ScriptError("'" + what + "' is not an object reference");
    }
    return v.object;
}

} // namespace updraft::sim
