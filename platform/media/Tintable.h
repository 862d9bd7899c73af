#pragma once

#include "platform/core/Color.h"

namespace updraft {

// A drawn thing whose colour and alpha can be set (sprites, texts, images); animations tint through it.
class Tintable {
public:
    virtual ~Tintable() = default;
    virtual Color tint() const = 0;
    virtual void setTint(Color color) = 0;
};

} // namespace updraft
