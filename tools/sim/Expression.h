#pragma once

#include "platform/data/Registry.h"
#include "tools/sim/ServicesQuery.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace updraft::sim {

// One `Class`, `Class.field` or `Class.field[i]` of an access chain.
struct AccessStep {
    const ClassInfo* cls = nullptr;
    const FieldInfo* field = nullptr; // null: the object of the class's instance
    std::optional<size_t> index;
    std::string text;
};

// Something in the world named by a script: an absolute object path or a single-instance class's member,
// followed by any number of ":Class.field" steps that read a field of the component of that class on the
// object reached so far.
//   /Menu/Play   Fader   Fader.image   Boss.arms[1]   /Menu/Play:Text.text   Fader.image:Image.fillAmount
struct Accessor {
    std::string path;
    std::vector<AccessStep> steps;
    std::string text;
};

struct Expression {
    enum class Kind {
        Access,      // the value the accessor names (a field, or an object)
        WidgetField, // a field of the widget on the object the accessor names (text, interactable, fill)
        Pref,
        Active,   // active in the hierarchy: the object and all its parents are active
        Position, // the world position of the object's transform (UI objects keep their rect offset there)
        Scale,    // the world scale of the object's transform
        Screen,
        TimeScale,
        Time,
        Mixer,
        Pool,
        Hash,
        Frame,
        Host,     // what the game asked of the device: background (times), quit (bool), url (the last one)
        Services, // what the local game services and rate prompt recorded
    };

    Kind kind = Kind::Access;
    Accessor ref;
    AccessStep widget;
    std::string name; // the pref key, the mixer parameter or what of the host
    int64_t poolKind = 0;
    // The pool's class and its field "poolCount"; null while the game registers no class "Pool".
    const ClassInfo* poolClass = nullptr;
    const FieldInfo* poolCount = nullptr;
    ServicesQuery services;
    std::string text;
};

// A pref key as a script writes it: a word, or any key in double quotes. Throws ScriptError.
std::string prefKey(std::string_view text);

// Reads expressions and object paths against the registry's classes. Throws ScriptError for a form it
// does not know, an unknown class or field, or a class without an instance named as if it had one.
class ExpressionParser {
public:
    explicit ExpressionParser(const Registry& registry) : registry_(registry) {}

    Expression parse(std::string_view text) const;
    Accessor parseAccessor(std::string_view text) const;
    const ClassInfo& findClass(std::string_view name) const;

private:
    AccessStep parseStep(std::string_view text, bool onInstance) const;
    AccessStep widgetStep(const std::string& className, const std::string& fieldName) const;
    bool parseKeyword(std::string_view word, std::string_view rest, Expression& e) const;
    void parsePool(std::string_view rest, Expression& e) const;

    const Registry& registry_;
};

} // namespace updraft::sim
