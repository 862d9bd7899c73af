#pragma once

#include "platform/physics/TriggerArea.h"

namespace updraft {

// A round trigger area. Under a non-uniform scale it stays round, with the larger of the two scales.
class CircleArea : public TriggerArea {
public:
    float radius = 0.5f;

    void worldShape(AreaShape& out) const override;
};

} // namespace updraft
