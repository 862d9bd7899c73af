#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace updraft::sim {

// A word of a script line; a double-quoted string is one word, with \" and \\ undone.
struct Token {
    std::string text;
    bool quoted = false;
};

std::string_view trim(std::string_view text);
// The line without its comment: from a '#' outside double quotes to the end.
std::string_view stripComment(std::string_view line);
// Throws ScriptError for a string without its closing quote.
std::vector<Token> tokenize(std::string_view text);
// Where the double-quoted string that ends `text` begins, or npos when text does not end with one.
size_t lastQuotedStart(std::string_view text);

// Whole numbers and finite reals, the whole text and nothing else.
bool parseInteger(std::string_view text, int64_t& out);
bool parseReal(std::string_view text, float& out);
bool parseReal(std::string_view text, double& out);
bool isIdentifier(std::string_view text);

} // namespace updraft::sim
