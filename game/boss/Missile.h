#pragma once

#include "platform/core/Vec3.h"
#include "platform/world/Component.h"

#include <string>
#include <vector>

namespace updraft {

class SoundSource;
class WorldObject;

// An alien base's missile: fired, its marker creeps toward the balloon for 2 s while the missile turns
// to it and sounds an alert; then it flies to where the marker stopped and explodes there.
class Missile : public Component {
public:
    WorldObject* crossair = nullptr;
    WorldObject* flames = nullptr;
    float speed = 3.0f;
    SoundSource* missileAlertSfx = nullptr;
    SoundSource* missileSfx = nullptr;
    int rocketNum = 0;
    WorldObject* player = nullptr;
    bool aim = false;
    bool shoot = false;
    float lerp = 0.0f;
    RoutineHandle rocket;

    ~Missile() override;
    void checkLoaded(std::vector<std::string>& problems) const override;
    void onActivated() override;
    void onDeactivated() override;
    void onFrame() override;
    void onBeginTouch(WorldObject& other) override;

    void LaunchM(WorldObject* playerTransform, int baseNum);
    void Explosion();

private:
    Routine LaunchRocket();
    void TurnToward(Vec3 point);
    void Fly();
};

} // namespace updraft
