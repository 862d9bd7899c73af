#pragma once

#include <cstddef>
#include <string>

namespace updraft {

// One value of a screen or template file as a field loader sees it: it can be checked and read, but the
// JSON library behind it stays inside the loader's own sources (platform/data/JsonAccess.h reaches it).
// A view refers to a value the loader holds; it is only valid while that value lives.
class JsonView {
public:
    bool isNull() const;
    bool isBool() const;
    bool isInteger() const;
    // An integer or a floating-point number.
    bool isNumber() const;
    bool isString() const;
    bool isArray() const;
    bool isObject() const;

    // Elements of an array, members of an object, 0 for anything else.
    std::size_t size() const;
    // An element of an array; `index` must be below size().
    JsonView operator[](std::size_t index) const;

    // Each reads a value of its own kind only: check the kind first.
    bool asBool() const;
    int asInt() const;
    float asFloat() const;
    std::string asString() const;

private:
    friend struct JsonAccess;
    explicit JsonView(const void* value) : value_(value) {}

    const void* value_;
};

} // namespace updraft
