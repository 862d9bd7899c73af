/*
 * Breaks script text into pieces and checks what each piece is. readQuoted, stripComment and
 * lastQuotedStart share one rule, that a backslash inside double quotes takes the next character
 * with it, so a change to quoting has to be made in all three. Views that come back point into the
 * caller's text and last no longer than it does, while tokens own their text. A broken string
 * throws ScriptError; the number and identifier checks just return false.
 */
#include "tools/sim/ScriptText.h"

#include "tools/sim/ScriptError.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace updraft::sim {

namespace {
bool isSpace(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// Reads the quoted string that starts at text[at] into out; returns the index after its closing quote.
size_t readQuoted(std::string_view text, size_t at, std::string& out) {
    for (size_t n = at + 1; n < text.size(); ++n) {
        // A backslash gives the character after it unchanged, so \" becomes a quote mark and \n
        // becomes a plain n.
        if (text[n] == '\\' && n + 1 < text.size()) {
            out += text[++n];
        } else if (text[n] == '"') {
            return n + 1;
        } else {
            out += text[n];
        }
    }
    throw ScriptError("a string has no closing quote");
}
} // namespace

std::string_view trim(std::string_view text) {
    while (!text.empty() && isSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

std::string_view stripComment(std::string_view line) {
    bool inString = false;
    for (size_t n = 0; n < line.size(); ++n) {
        // Steps over the escaped character, so that \" does not end the string and expose a later
        // '#'. A string left open keeps the rest of the line.
        if (inString && line[n] == '\\') {
            ++n;
        } else if (line[n] == '"') {
            inString = !inString;
        } else if (line[n] == '#' && !inString) {
            return line.substr(0, n);
        }
    }
    return line;
}

std::vector<Token> tokenize(std::string_view text) {
    std::vector<Token> tokens;
    size_t n = 0;
    while (n < text.size()) {
        if (isSpace(text[n])) {
            ++n;
            continue;
        }
        Token token;
        if (text[n] == '"') {
            token.quoted = true;
            n = readQuoted(text, n, token.text);
            // n is now just past the closing quote, so "a"b is refused here instead of being split
            // into two words.
            if (n < text.size() && !isSpace(text[n])) {
                throw ScriptError("a string must be followed by a space or the end of the line");
            }
        } else {
            // A bare word runs to the next space; a quote mark inside it is an ordinary character.
            size_t end = n;
            while (end < text.size() && !isSpace(text[end])) {
                ++end;
            }
            token.text = text.substr(n, end - n);
            n = end;
        }
        tokens.push_back(std::move(token));
    }
    return tokens;
}

size_t lastQuotedStart(std::string_view text) {
    size_t start = std::string_view::npos;
    bool inString = false;
    for (size_t n = 0; n < text.size(); ++n) {
        if (inString && text[n] == '\\') {
            ++n;
        } else if (text[n] == '"') {
            if (!inString) {
                // Each opening quote replaces the one before, so for "a" "b" the answer is 4, the
                // start of the second string.
                start = n;
            }
            inString = !inString;
        }
    }
    // The last character must be a quote that closes a string. A space after it gives npos, so
    // trim the text first.
    bool endsWithString = !inString && !text.empty() && text.back() == '"';
    return endsWithString ? start : std::string_view::npos;
}

bool parseInteger(std::string_view text, int64_t& out) {
    // from_chars accepts a minus sign but no plus sign, so a leading plus is dropped first.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // With 12x, from_chars stops at the x and ptr falls short of end, so the result is false
    // although out already holds 12. Use out only after true.
    return !text.empty() && ec == std::errc{} && ptr == end;
}

namespace {
template <class T>
bool parseFinite(std::string_view text, T& out) {
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out, std::chars_format::general);
    // from_chars also reads inf and nan, which isfinite turns away.
    return !text.empty() && ec == std::errc{} && ptr == end && std::isfinite(out);
}
} // namespace

bool parseReal(std::string_view text, float& out) {
    return parseFinite(text, out);
}

bool parseReal(std::string_view text, double& out) {
    return parseFinite(text, out);
}

bool isIdentifier(std::string_view text) {
    // A first digit is refused, so 2x is no identifier while x2 and _2 are.
    if (text.empty() || std::isdigit(static_cast<unsigned char>(text.front())) != 0) {
        return false;
    }
    for (char c : text) {
        if (std::isalnum(static_cast<unsigned char>(c)) == 0 && c != '_') {
            return false;
        }
    }
    return true;
}

} // namespace updraft::sim
