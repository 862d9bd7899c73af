/*
 * Turns a Value into printable text or into a float by switching on its kind and reading just the
 * member that kind selects; a list is printed by calling toString on each element.
 */
#include "platform/data/Value.h"

#include "platform/world/WorldObject.h"

#include <cstdio>

namespace updraft {

namespace {
// %g keeps six significant digits and drops trailing zeros: 2.5 gives "2.5", 1234567 gives
// "1.23457e+06".
std::string number(float f) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(f));
    return buf;
}
} // namespace

std::string Value::toString() const {
    switch (kind) {
    case Kind::None:
        return "none";
    case Kind::Bool:
        return b ? "true" : "false";
    case Kind::Int:
        return std::to_string(i);
    case Kind::Float:
        return number(f);
    case Kind::String:
        return s;
    case Kind::Vector:
        return "(" + number(v.x) + ", " + number(v.y) + ", " + number(v.z) + ")";
    case Kind::Colour:
        return "(" + number(c.r) + ", " + number(c.g) + ", " + number(c.b) + ", " + number(c.a) + ")";
    case Kind::Object:
        return object != nullptr ? object->path() : "none";
    case Kind::List: {
        std::string out = "[";
        for (size_t n = 0; n < list.size(); ++n) {
            out += (n > 0 ? ", " : "") + list[n].toString();
        }
        return out + "]";
    }
    }
    return "none";
}

// out is written only when the result is true, so a caller's default survives a failure.
bool Value::asNumber(float& out) const {
    switch (kind) {
    case Kind::Bool:
        out = b ? 1.0f : 0.0f;
        return true;
    case Kind::Int:
        out = static_cast<float>(i);
        return true;
    case Kind::Float:
        out = f;
        return true;
    default:
        return false;
    }
}

} // namespace updraft
