#pragma once

#include "platform/data/Value.h"

#include <string>
#include <string_view>

namespace updraft::sim {

// The `OP VALUE` of an `expect` line. VALUE is a number, true/false, none, missing (an absent pref), a
// double-quoted string (compared with the printed form of what was found, so object paths and hashes
// compare as text) or a vector (x, y) / (x, y, z) / colour (r, g, b, a). Numbers and vectors compare
// within 1e-4.
class Expectation {
public:
    enum class Op { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual };

    // Throws ScriptError for an unknown operator, a value of no known form, or an ordering operator with
    // a value that is not a number.
    static Expectation parse(std::string_view op, std::string_view value);
    static bool isOperator(std::string_view op);

    bool holdsFor(const Value& found) const;
    // "OP VALUE" as written.
    const std::string& text() const { return text_; }
    const Value& expected() const { return expected_; }

    static constexpr double kTolerance = 1e-4;

private:
    static Value parseValue(std::string_view text);
    static Value parseVector(std::string_view text);
    bool equals(const Value& found) const;
    bool orders(const Value& found) const;

    Op op_ = Op::Equal;
    Value expected_;
    std::string text_;
};

} // namespace updraft::sim
