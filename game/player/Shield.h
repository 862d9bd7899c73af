#pragma once

#include "platform/core/Vec3.h"
#include "platform/world/Component.h"

namespace updraft {

class WorldObject;

// The shield item: drifts down the screen and, when the balloon's collecting area or the companion's
// blast touches it, wraps the balloon in a shield for the upgrade's time.
class Shield : public Component {
public:
    WorldObject* rend = nullptr;
    WorldObject* shieldVfx = nullptr;
    Vec3 movement{0.0f, -1.0f, 0.0f};

    void onFirstFrame() override;
    void onFrame() override;
    void onBeginTouch(WorldObject& other) override;
    void onEndTouch(WorldObject& other) override;

private:
    void Collect();
    void BackToPool();
};

} // namespace updraft
