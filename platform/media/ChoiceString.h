#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace updraft {

// A string field that screen files may set to one of a few names only (Choices::values, the first being
// the default); any other name is a load error. Code reads and assigns it like a std::string.
template <class Choices>
struct ChoiceString : std::string {
    ChoiceString() : std::string(Choices::values[0]) {}
    ChoiceString(const char* s) : std::string(s) {}
    ChoiceString(std::string s) : std::string(std::move(s)) {}
    using std::string::operator=;

    static bool allowed(std::string_view s) {
        for (std::string_view v : Choices::values) {
            if (v == s) {
                return true;
            }
        }
        return false;
    }
};

} // namespace updraft
