#pragma once

#include "platform/physics/TriggerArea.h"

namespace updraft {

// A rectangular trigger area of `size` (width, height) in local units, turned with its object.
class BoxArea : public TriggerArea {
public:
    Vec3 size{1.0f, 1.0f, 0.0f};

    void worldShape(AreaShape& out) const override;
};

} // namespace updraft
