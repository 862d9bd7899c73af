/*
 * Loads a ChoiceString from JSON only when the value is a string among the allowed names, and
 * reads it back as a plain string.
 */
#pragma once

#include "platform/data/Registry.h"
#include "platform/media/ChoiceString.h"

#include <string>
#include <string_view>

namespace updraft {

// How screen files set a ChoiceString field; the sources that register such fields include this.
template <class Choices>
struct FieldTraits<ChoiceString<Choices>> {
    static constexpr const char* name = "string";
    static void load(ChoiceString<Choices>& f, JsonView j, FieldContext& ctx) {
        // The type is tested first, so asString runs only on strings. On an error the field keeps
        // its previous value.
        if (!j.isString() || !ChoiceString<Choices>::allowed(j.asString())) {
            ctx.error("expected one of " + choiceList());
            return;
        }
        f = j.asString();
    }
    static Value read(const ChoiceString<Choices>& f) { return Value::of(std::string(f)); }

private:
    static std::string choiceList() {
        std::string out;
        for (std::string_view v : Choices::values) {
            // Builds a quoted list such as "none", "horizontal".
            out += (out.empty() ? "\"" : ", \"") + std::string(v) + "\"";
        }
        return out;
    }
};

} // namespace updraft
