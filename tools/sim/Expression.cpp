/*
 * Turns the text of an expression into an Expression whose classes and fields are already looked
 * up, ready to be read against a world later. `parse` tries the first word as a keyword; any other
 * text goes to `parseAccessor`, which peels ":Class.field" steps off the right end and has
 * `parseStep` resolve them. Text that does not fit ends in a ScriptError. No object of the world
 * is consulted, so a path that names nothing still parses. The results point at what the registry
 * returned, so those entries must stay in place while an expression is in use.
 */
#include "tools/sim/Expression.h"

#include "tools/sim/ScriptError.h"
#include "tools/sim/ScriptText.h"

#include <cctype>
#include <map>

namespace updraft::sim {

namespace {
std::string inQuotes(std::string_view text) {
    return "'" + std::string(text) + "'";
}

// Splits "word rest" at the first space.
std::pair<std::string_view, std::string_view> firstWord(std::string_view text) {
    size_t space = text.find_first_of(" \t");
    if (space == std::string_view::npos) {
        return {text, {}};
    }
    return {text.substr(0, space), trim(text.substr(space))};
}

// `text`, `interactable` and `fill` share one kind, and `parseKeyword` tells them apart by the
// word itself. A new word with a new kind needs a row here, the right answer from `takesArgument`
// and, if it takes an argument, a case in `parseKeyword` that stores it.
const std::map<std::string_view, Expression::Kind>& keywords() {
    static const std::map<std::string_view, Expression::Kind> table{
        {"pref", Expression::Kind::Pref},           {"active", Expression::Kind::Active},
        {"position", Expression::Kind::Position},   {"scale", Expression::Kind::Scale},
        {"text", Expression::Kind::WidgetField},    {"interactable", Expression::Kind::WidgetField},
        {"fill", Expression::Kind::WidgetField},    {"screen", Expression::Kind::Screen},
        {"timescale", Expression::Kind::TimeScale}, {"time", Expression::Kind::Time},
        {"mixer", Expression::Kind::Mixer},         {"pool", Expression::Kind::Pool},
        {"hash", Expression::Kind::Hash},           {"frame", Expression::Kind::Frame},
        {"host", Expression::Kind::Host},           {"services", Expression::Kind::Services},
    };
    return table;
}

// Kinds not listed count as taking an argument, so a new kind that stands alone is refused until
// it is added here.
bool takesArgument(Expression::Kind kind) {
    switch (kind) {
    case Expression::Kind::Screen:
    case Expression::Kind::TimeScale:
    case Expression::Kind::Time:
    case Expression::Kind::Hash:
    case Expression::Kind::Frame:
        return false;
    default:
        return true;
    }
}
} // namespace

// A key without blanks as it stands, or any key in double quotes ("StyleOwn 3 ").
std::string prefKey(std::string_view text) {
    if (!text.empty() && text.front() == '"') {
        // The quotes must span the whole text: a further word after the closing quote becomes a
        // second token and is refused, as is an empty key.
        std::vector<Token> tokens = tokenize(text);
        if (tokens.size() != 1 || tokens[0].text.empty()) {
            throw ScriptError("a quoted key must stand alone, got " + inQuotes(text));
        }
        return tokens[0].text;
    }
    if (text.empty() || text.find_first_of(" \t") != std::string_view::npos) {
        throw ScriptError("expected one key (put a key with blanks in double quotes), got " + inQuotes(text));
    }
    return std::string(text);
}

const ClassInfo& ExpressionParser::findClass(std::string_view name) const {
    const ClassInfo* cls = registry_.find(std::string(name));
    if (cls == nullptr) {
        throw ScriptError("unknown class " + inQuotes(name));
    }
    return *cls;
}

Expression ExpressionParser::parse(std::string_view text) const {
    text = trim(text);
    Expression e;
    e.text = text;
    auto [word, rest] = firstWord(text);
    if (parseKeyword(word, rest, e)) {
        return e;
    }
    // Keywords have had their turn by now, so a small first letter is reported as an unknown
    // expression instead of an unknown class. A class whose name starts with a small letter
    // therefore cannot open an expression. The cast is needed because `islower` is undefined for
    // negative char values.
    if (text.empty() || std::islower(static_cast<unsigned char>(text.front())) != 0) {
        throw ScriptError("unknown expression " + inQuotes(text));
    }
    e.kind = Expression::Kind::Access;
    e.ref = parseAccessor(text);
    return e;
}

bool ExpressionParser::parseKeyword(std::string_view word, std::string_view rest, Expression& e) const {
    auto it = keywords().find(word);
    if (it == keywords().end()) {
        return false;
    }
    e.kind = it->second;
    // One comparison catches both mistakes. "pref" alone gives true == true and "frame 3" gives
    // false == false, so both throw, while "frame" gives false == true and passes.
    if (takesArgument(e.kind) == rest.empty()) {
        throw ScriptError(takesArgument(e.kind) ? inQuotes(word) + " needs something to look at"
                                                : inQuotes(word) + " takes nothing after it");
    }
    switch (e.kind) {
    case Expression::Kind::Pref:
        e.name = prefKey(rest);
        break;
    case Expression::Kind::Host:
        if (rest != "background" && rest != "quit" && rest != "url") {
            throw ScriptError("'host' takes background, quit or url, got " + inQuotes(rest));
        }
        e.name = rest;
        break;
    case Expression::Kind::Mixer:
        if (rest.find_first_of(" \t") != std::string_view::npos) {
            throw ScriptError(inQuotes(word) + " takes one name, got " + inQuotes(rest));
        }
        e.name = rest;
        break;
    case Expression::Kind::Pool:
        parsePool(rest, e);
        break;
    case Expression::Kind::Services:
        e.services = ServicesQuery::parse(rest);
        break;
    case Expression::Kind::WidgetField:
        // The last branch is reached only by `fill`, the third word of this kind. The widget's
        // field is kept apart from `ref`, which names just the object that carries it.
        e.widget = word == "text"           ? widgetStep("Text", "text")
                   : word == "interactable" ? widgetStep("Button", "interactable")
                                            : widgetStep("Image", "fillAmount");
        e.ref = parseAccessor(rest);
        break;
    case Expression::Kind::Active:
    case Expression::Kind::Position:
    case Expression::Kind::Scale:
        e.ref = parseAccessor(rest);
        break;
    default:
        break;
    }
    return true;
}

void ExpressionParser::parsePool(std::string_view rest, Expression& e) const {
    if (!parseInteger(rest, e.poolKind) || e.poolKind < 0) {
        throw ScriptError("'pool' takes a kind number, got " + inQuotes(rest));
    }
    // A registry without the class is accepted and leaves both pointers null. Once the class
    // exists the field must too, because the evaluator reads through `poolCount` whenever
    // `poolClass` is set.
    e.poolClass = registry_.find("Pool");
    if (e.poolClass != nullptr) {
        e.poolCount = e.poolClass->field("poolCount");
        if (e.poolCount == nullptr) {
            throw ScriptError("class Pool has no field 'poolCount' to count parked objects with");
        }
    }
}

AccessStep ExpressionParser::widgetStep(const std::string& className, const std::string& fieldName) const {
    AccessStep step;
    step.cls = &findClass(className);
    step.field = step.cls->field(fieldName);
    if (step.field == nullptr) {
        throw ScriptError("class " + className + " has no field " + inQuotes(fieldName));
    }
    step.text = className + "." + fieldName;
    return step;
}

Accessor ExpressionParser::parseAccessor(std::string_view text) const {
    text = trim(text);
    if (text.empty()) {
        throw ScriptError("expected an object path or Class.field");
    }
    // Splitting at the last colon and recursing on the left part leaves the steps in reading
    // order. "Fader.image:Image.fillAmount" first parses "Fader.image" as the base, then appends
    // the step "Image.fillAmount". An empty left part, as in ":Text.text", fails the check above.
    size_t colon = text.rfind(':');
    if (colon != std::string_view::npos) {
        Accessor base = parseAccessor(text.substr(0, colon));
        AccessStep step = parseStep(text.substr(colon + 1), false);
        // The evaluator reads the field of each step after a colon without testing it for null, so
        // a bare class name is refused here.
        if (step.field == nullptr) {
            throw ScriptError("expected Class.field after ':' in " + inQuotes(text));
        }
        base.steps.push_back(std::move(step));
        base.text = text;
        return base;
    }
    Accessor a;
    a.text = text;
    // Exactly one of the two is set: a path, or a first step that starts from a class. The
    // evaluator relies on a step being there when the path is empty.
    if (text.front() == '/') {
        a.path = text;
    } else {
        a.steps.push_back(parseStep(text, true));
    }
    return a;
}

// "Class", "Class.field" or "Class.field[i]".
AccessStep ExpressionParser::parseStep(std::string_view text, bool onInstance) const {
    text = trim(text);
    AccessStep step;
    step.text = text;
    std::string_view body = text;
    // The index is cut off before the name is split. "Boss.arms[1]" has 12 characters with '[' at
    // 9, so the number is the 12 - 9 - 2 = 1 character from position 10, and "Boss.arms" remains.
    if (!body.empty() && body.back() == ']') {
        size_t open = body.rfind('[');
        int64_t index = -1;
        if (open == std::string_view::npos ||
            !parseInteger(body.substr(open + 1, body.size() - open - 2), index) || index < 0) {
            throw ScriptError("bad index in " + inQuotes(text));
        }
        step.index = static_cast<size_t>(index);
        body = body.substr(0, open);
    }
    size_t dot = body.find('.');
    std::string_view className = body.substr(0, dot);
    std::string_view fieldName = dot == std::string_view::npos ? std::string_view{} : body.substr(dot + 1);
    // An index needs a field to apply to, so "Boss[1]" is refused.
    if (!isIdentifier(className) || (dot != std::string_view::npos && !isIdentifier(fieldName)) ||
        (step.index && fieldName.empty())) {
        throw ScriptError("expected Class, Class.field or Class.field[i], got " + inQuotes(text));
    }
    step.cls = &findClass(className);
    if (!fieldName.empty()) {
        step.field = step.cls->field(std::string(fieldName));
        if (step.field == nullptr) {
            throw ScriptError("unknown field " + inQuotes(fieldName) + " of " + step.cls->name);
        }
    }
    // Only the first step of a chain starts from the class's own instance; later steps take the
    // component from the object reached so far. A static field needs neither, so it is exempt.
    const bool isStatic = step.field != nullptr && step.field->readStatic;
    if (onInstance && !step.cls->instance && !isStatic) {
        throw ScriptError(step.cls->name + " has no instance: name the object that carries it, as in /PATH:" +
                          step.cls->name + (fieldName.empty() ? ".field" : "." + std::string(fieldName)));
    }
    // What a "computed" field yields is known only once it is read, so it passes here and the
    // evaluator checks the value's kind again.
    if (step.field != nullptr && step.index && step.field->typeName != "list" &&
        step.field->typeName != "computed") {
        throw ScriptError(step.cls->name + "." + std::string(fieldName) + " is not a list");
    }
    return step;
}

} // namespace updraft::sim
