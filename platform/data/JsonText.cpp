#include "platform/data/JsonText.h"

#include <algorithm>

namespace updraft {

namespace {
std::string lineAndColumn(const std::string& text, size_t byte) {
    // The parser counts bytes from 1 and points at the last byte it read, or one past the end.
    size_t offset = std::min(byte > 0 ? byte - 1 : 0, text.size());
    auto begin = text.begin();
    auto at = begin + static_cast<std::ptrdiff_t>(offset);
    size_t line = 1 + static_cast<size_t>(std::count(begin, at, '\n'));
    size_t lineStart = offset == 0 ? std::string::npos : text.rfind('\n', offset - 1);
    size_t column = lineStart == std::string::npos ? offset + 1 : offset - lineStart;
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The parser's message without its "[json.exception...] parse error at line L, column C: " prefix, whose
// column is not the one of the offending character.
std::string syntaxMessage(const std::string& what) {
    size_t column = what.find("column ");
    size_t colon = column == std::string::npos ? std::string::npos : what.find(": ", column);
    return colon == std::string::npos ? what : what.substr(colon + 2);
}
} // namespace

bool parseJsonText(const std::string& text, const std::string& file, nlohmann::json& out,
                   std::vector<LoadError>& errors) {
    try {
        out = nlohmann::json::parse(text);
        return true;
    } catch (const nlohmann::json::parse_error& e) {
        errors.push_back({file, lineAndColumn(text, e.byte), syntaxMessage(e.what())});
    } catch (const nlohmann::json::exception& e) {
        errors.push_back({file, "", e.what()});
    }
    return false;
}

std::string pointerStep(const std::string& key) {
    std::string out;
    for (char c : key) {
        if (c == '~') {
            out += "~0";
        } else if (c == '/') {
            out += "~1";
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace updraft
