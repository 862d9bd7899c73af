#pragma once

#include "platform/physics/TriggerArea.h"

namespace updraft {

// A trigger area shaped like a pill that fills the rectangle `size` (width, height, in local units).
// Its round ends sit at the top and bottom, or at the left and right when `horizontal` is set; the ends
// are half circles as wide as the capsule. A capsule no longer along its axis than across it is a
// circle of its width across (so a vertical capsule wider than tall is a circle of its width).
class CapsuleArea : public TriggerArea {
public:
    Vec3 size{0.5f, 1.0f, 0.0f};
    bool horizontal = false;

    void worldShape(AreaShape& out) const override;
};

} // namespace updraft
