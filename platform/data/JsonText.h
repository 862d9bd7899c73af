#pragma once

#include "platform/data/LoadError.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace updraft {

// Parses a file's text; a syntax error is reported at "line L, column C" of the file.
bool parseJsonText(const std::string& text, const std::string& file, nlohmann::json& out,
                   std::vector<LoadError>& errors);

// `key` as one step of a JSON pointer ("~" and "/" escaped).
std::string pointerStep(const std::string& key);

} // namespace updraft
