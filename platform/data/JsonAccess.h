#pragma once

#include "platform/data/JsonView.h"

#include <nlohmann/json.hpp>

namespace updraft {

// Between a JsonView and the JSON value behind it, for the sources that parse screen files. Only those
// include this header (and the JSON library with it); headers for everyone else use JsonView.
struct JsonAccess {
    static JsonView view(const nlohmann::json& value) { return JsonView(&value); }
    static const nlohmann::json& json(JsonView view) {
        return *static_cast<const nlohmann::json*>(view.value_);
    }
};

} // namespace updraft
