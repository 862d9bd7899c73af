/*
 * Turns an operator and a written value from a script into an expectation and tests found values
 * against it. Parsing looks the operator up in a table and reads the value into a typed one;
 * malformed input throws a ScriptError there, while a later test only answers true or false.
 * Equality depends on the kind of the expected value, whereas ordering takes numbers only. Both
 * share one tolerance, so numbers close enough to be equal are never strictly less or greater.
 */
#include "tools/sim/Expectation.h"

#include "tools/sim/ScriptError.h"
#include "tools/sim/ScriptText.h"

#include <array>
#include <cmath>
#include <utility>

namespace updraft::sim {

namespace {
// Both the operator test and the parser read this table, so an entry added here is known to both.
// Names are compared whole, so "<" standing before "<=" does no harm.
constexpr std::array<std::pair<std::string_view, Expectation::Op>, 6> kOperators{{
    {"==", Expectation::Op::Equal},
    {"!=", Expectation::Op::NotEqual},
    {"<", Expectation::Op::Less},
    {"<=", Expectation::Op::LessEqual},
    {">", Expectation::Op::Greater},
    {">=", Expectation::Op::GreaterEqual},
}};

// The limit itself still counts as near. A NaN is near nothing, not even another NaN.
bool near(double a, double b) {
    return std::fabs(a - b) <= Expectation::kTolerance;
}

// Ints and floats both become double, so a found 3 can equal an expected 3.0. For other kinds out
// is left as it was.
bool number(const Value& v, double& out) {
    if (v.kind == Value::Kind::Int) {
        out = v.i;
        return true;
    }
    if (v.kind == Value::Kind::Float) {
        out = v.f;
        return true;
    }
    return false;
}

std::string badValue(std::string_view text) {
    return "bad value '" + std::string(text) +
           "': expected a number, true, false, none, missing, a quoted string or a vector (x, y, z)";
}
} // namespace

bool Expectation::isOperator(std::string_view op) {
    for (const auto& [name, value] : kOperators) {
        if (name == op) {
            return true;
        }
    }
    return false;
}

Expectation Expectation::parse(std::string_view op, std::string_view value) {
    Expectation e;
    bool known = false;
    for (const auto& [name, o] : kOperators) {
        if (name == op) {
            e.op_ = o;
            known = true;
        }
    }
    if (!known) {
        throw ScriptError("unknown comparison '" + std::string(op) + "'");
    }
    value = trim(value);
    e.expected_ = parseValue(value);
    // Refusing other kinds here makes "< true" an error while parsing instead of a comparison that
    // could never hold.
    bool ordering = e.op_ != Op::Equal && e.op_ != Op::NotEqual;
    if (ordering && e.expected_.kind != Value::Kind::Int && e.expected_.kind != Value::Kind::Float) {
        throw ScriptError("'" + std::string(op) + "' needs a number to compare with, got " +
                          std::string(value));
    }
    e.text_ = std::string(op) + " " + std::string(value);
    return e;
}

Value Expectation::parseValue(std::string_view text) {
    if (text == "true" || text == "false") {
        return Value::of(text == "true");
    }
    if (text == "none") {
        return Value::none();
    }
    if (text == "missing") {
        // Stored as an ordinary string, so equality compares it with the text of the found value.
        return Value::of(std::string("missing"));
    }
    if (!text.empty() && text.front() == '(') {
        return parseVector(text);
    }
    if (!text.empty() && text.front() == '"') {
        std::vector<Token> tokens = tokenize(text);
        if (tokens.size() != 1 || !tokens[0].quoted) {
            throw ScriptError(badValue(text));
        }
        return Value::of(tokens[0].text);
    }
    int64_t i = 0;
    // An integer beyond 32 bits is not cut down: 3000000000 is handed on to parseReal instead.
    if (parseInteger(text, i) && i >= INT32_MIN && i <= INT32_MAX) {
        return Value::of(static_cast<int>(i));
    }
    float f = 0.0f;
    if (parseReal(text, f)) {
        return Value::of(f);
    }
    throw ScriptError(badValue(text));
}

Value Expectation::parseVector(std::string_view text) {
    // The caller has seen the opening bracket, so the text is not empty. A lone "(" is refused
    // here, which keeps size() - 2 below from wrapping around.
    if (text.back() != ')') {
        throw ScriptError(badValue(text));
    }
    std::vector<float> parts;
    std::string_view inner = text.substr(1, text.size() - 2);
    while (true) {
        size_t comma = inner.find(',');
        float f = 0.0f;
        // After the last comma, find gives npos and substr takes all that is left, so the final
        // part is read like the others.
        if (!parseReal(trim(inner.substr(0, comma)), f)) {
            throw ScriptError(badValue(text));
        }
        parts.push_back(f);
        if (comma == std::string_view::npos) {
            break;
        }
        inner.remove_prefix(comma + 1);
    }
    // Four parts make a colour, two or three a vector. In "(1, 2)" the z is left out and becomes
    // 0.
    if (parts.size() == 4) {
        return Value::of(Color{parts[0], parts[1], parts[2], parts[3]});
    }
    if (parts.size() < 2 || parts.size() > 4) {
        throw ScriptError(badValue(text));
    }
    return Value::of(Vec3{parts[0], parts[1], parts.size() == 3 ? parts[2] : 0.0f});
}

bool Expectation::holdsFor(const Value& found) const {
    switch (op_) {
    case Op::Equal:
        return equals(found);
    case Op::NotEqual:
        // A found value of another kind is not equal, so "!= 3" holds for a bool.
        return !equals(found);
    default:
        return orders(found);
    }
}

bool Expectation::equals(const Value& found) const {
    const Value& e = expected_;
    double a = 0.0;
    double b = 0.0;
    switch (e.kind) {
    case Value::Kind::None:
        // A null object counts as none too, not just a value of that kind.
        return found.kind == Value::Kind::None ||
               (found.kind == Value::Kind::Object && found.object == nullptr);
    case Value::Kind::Bool:
        return found.kind == Value::Kind::Bool && found.b == e.b;
    case Value::Kind::Int:
    case Value::Kind::Float:
        return number(found, a) && number(e, b) && near(a, b);
    case Value::Kind::String:
        // The found value may be of another kind, since its text is what gets compared.
        return found.toString() == e.s;
    case Value::Kind::Vector:
        // The tolerance applies to each axis on its own, not to the distance between the points.
        return found.kind == Value::Kind::Vector && near(found.v.x, e.v.x) && near(found.v.y, e.v.y) &&
               near(found.v.z, e.v.z);
    case Value::Kind::Colour:
        return found.kind == Value::Kind::Colour && near(found.c.r, e.c.r) && near(found.c.g, e.c.g) &&
               near(found.c.b, e.c.b) && near(found.c.a, e.c.a);
    default:
        return false;
    }
}

// What was found must be a number; a value within the tolerance counts as equal.
bool Expectation::orders(const Value& found) const {
    double a = 0.0;
    double b = 0.0;
    // A found value that is no number fails in both directions: neither "< 5" nor ">= 5" holds for
    // it.
    if (!number(found, a) || !number(expected_, b)) {
        return false;
    }
    bool same = near(a, b);
    switch (op_) {
    case Op::Less:
        return a < b && !same;
    case Op::LessEqual:
        return a < b || same;
    case Op::Greater:
        return a > b && !same;
    case Op::GreaterEqual:
        return a > b || same;
    default:
        return false;
    }
}

} // namespace updraft::sim
