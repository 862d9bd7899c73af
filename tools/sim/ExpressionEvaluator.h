#pragma once

#include "platform/data/Value.h"
#include "tools/sim/Expression.h"

namespace updraft {
class PrefStore;
class World;
class WorldObject;
} // namespace updraft

namespace updraft::sim {

// Works out an expression's value in a live world. Whatever names nothing (a class without a live instance,
// a path without an object, an index past the end of a list) is `none`; a mistake only the running world
// reveals (an object without the named component, a field that is no object reference) throws ScriptError.
class ExpressionEvaluator {
public:
    ExpressionEvaluator(World& world, PrefStore& prefs) : world_(world), prefs_(prefs) {}

    Value evaluate(const Expression& e) const;
    // The object an accessor names; null when it names nothing.
    WorldObject* object(const Accessor& a) const;
    Value access(const Accessor& a) const;

    // A stored pref as an int or a float, or the string "missing".
    static Value pref(PrefStore& prefs, const std::string& key);
    // "background", "quit" or "url" of the installed host.
    static Value host(const std::string& what);

private:
    Value widgetField(const Expression& e) const;
    Value poolCount(const Expression& e) const;
    static Value read(const AccessStep& step, const Component& c);
    static WorldObject* asObject(const Value& v, const std::string& what);

    World& world_;
    PrefStore& prefs_;
};

} // namespace updraft::sim
