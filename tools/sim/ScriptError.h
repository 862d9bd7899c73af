#pragma once

#include <stdexcept>
#include <string>

namespace updraft::sim {

// A mistake in a script (a bad line, or a line that cannot be carried out); the runner reports it with the
// line's number and stops with exit code 2.
class ScriptError : public std::runtime_error {
public:
    explicit ScriptError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace updraft::sim
