#pragma once

#include "platform/core/Vec3.h"
#include "platform/world/Component.h"

#include <string>
#include <vector>

namespace updraft {

class CircleArea;
class Sprite;
class WorldObject;

// A spaceship's bomb: sinks and spins for 1.2 s, then bursts into a blast circle for 0.5 s.
class SpaceshipBomb : public Component {
public:
    Sprite* rend = nullptr;
    CircleArea* m_collider = nullptr;
    int rotSpeed = 60;
    Vec3 movement{0.0f, -0.8f, 0.0f};

    void checkLoaded(std::vector<std::string>& problems) const override;
    void onActivated() override;
    void onFrame() override;
    void onDeactivated() override;
    void onBeginTouch(WorldObject& other) override;

private:
    Routine Explosion();
    void BackToPool(bool explosion);

    RoutineHandle explosion_;
};

} // namespace updraft
