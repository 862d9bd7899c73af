#pragma once

#include "platform/data/Registry.h"

#include <string>
#include <string_view>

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

template <class Choices>
struct FieldTraits<ChoiceString<Choices>> {
    static constexpr const char* name = "string";
    static void load(ChoiceString<Choices>& f, const nlohmann::json& j, FieldContext& ctx) {
        if (!j.is_string() || !ChoiceString<Choices>::allowed(j.get<std::string>())) {
            ctx.error("expected one of " + choiceList());
            return;
        }
        f = j.get<std::string>();
    }
    static Value read(const ChoiceString<Choices>& f) { return Value::of(std::string(f)); }

private:
    static std::string choiceList() {
        std::string out;
        for (std::string_view v : Choices::values) {
            out += (out.empty() ? "\"" : ", \"") + std::string(v) + "\"";
        }
        return out;
    }
};

} // namespace updraft
