#pragma once

#include "platform/data/NameTable.h"

#include <string>
#include <string_view>

namespace updraft {

// A sprite asset by name: assets/sprites/<name>.svg. The name is the name table's copy, so a SpriteRef
// copies and compares as a pointer.
class SpriteRef {
public:
    SpriteRef() = default;
    SpriteRef(std::string_view name) : name_(name.empty() ? nullptr : &NameTable::intern(name)) {}

    const std::string& name() const { return name_ != nullptr ? *name_ : none(); }
    explicit operator bool() const { return name_ != nullptr; }
    bool operator==(const SpriteRef&) const = default;

private:
    static const std::string& none() {
        static const std::string empty;
        return empty;
    }

    const std::string* name_ = nullptr;
};

// A sound clip by name; the game makes its clips at start-up and registers them with the mixer.
struct ClipRef {
    std::string name;
    explicit operator bool() const { return !name.empty(); }
    bool operator==(const ClipRef&) const = default;
};

} // namespace updraft
