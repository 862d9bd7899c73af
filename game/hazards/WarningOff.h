#pragma once

#include "platform/world/Component.h"

namespace updraft {

// Hides a warning sign a fixed time after it was switched on.
class WarningOff : public Component {
public:
    float warningTime = 4.0f;
    float warningTimer = 0.0f;

    void onActivated() override;
    void onFrame() override;

    void turnOff();
};

} // namespace updraft
