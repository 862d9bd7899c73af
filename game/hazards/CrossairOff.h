#pragma once

#include "platform/world/Component.h"

namespace updraft {

// Hides an aiming marker a fixed time after it was switched on.
class CrossairOff : public Component {
public:
    float offTimer = 0.0f;

    void onActivated() override;
    void onFrame() override;
};

} // namespace updraft
