#pragma once

#include <string>

namespace updraft {

// A problem in a screen or template file: the file, where in it (a JSON pointer such as
// /objects/3/components/0/speed, or "line L, column C" for a syntax error) and what is wrong.
struct LoadError {
    std::string file;
    std::string location;
    std::string message;

    // "file: location: message" (without the location when the whole file is meant).
    std::string toString() const;
    bool operator==(const LoadError&) const = default;
};

} // namespace updraft
