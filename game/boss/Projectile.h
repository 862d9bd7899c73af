#pragma once

#include "platform/core/Vec3.h"
#include "platform/world/Component.h"

namespace updraft {

class WorldObject;

// The boss's bullet (pool kind 20): falls straight down spinning, and goes back to the pool when it hits
// the balloon, the companion's blast or the thorns (with an explosion) or leaves the play area.
class Projectile : public Component {
public:
    float speed = 0.0f;
    Vec3 movement{};

    void onFirstFrame() override;
    void onFrame() override;
    void onBeginTouch(WorldObject& other) override;
    void onEndTouch(WorldObject& other) override;

private:
    void BackToPool(bool explosion);
};

} // namespace updraft
