#pragma once

#include "platform/world/Component.h"

namespace updraft {

// Sends a pooled effect back to the pool a fixed time after each activation.
class BackToQueue : public Component {
public:
    int queueNumber = 0;
    float timer = 0.0f;

    void onActivated() override;
    void onFrame() override;
};

} // namespace updraft
