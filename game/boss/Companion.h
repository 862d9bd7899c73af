#pragma once

#include "platform/core/Vec3.h"
#include "platform/world/Component.h"
#include "platform/world/Routine.h"
#include "platform/world/SingleInstance.h"

#include <string>
#include <vector>

namespace updraft {

class Animator;
class ParticleEffect;
class Sprite;
class WorldObject;

// The balloon's small ally. It flies in a lane beside the balloon and ducks from hazards that touch it; on
// the double tap it dives into the balloon and blows up what is near, then stays away until recharged.
class Companion : public Component, public SingleInstance<Companion> {
public:
    WorldObject* balloon = nullptr;
    // Lane points 0 .. 2; only their x is used.
    std::vector<WorldObject*> horPos;
    WorldObject* hidePosition = nullptr;
    Sprite* rend = nullptr;
    ParticleEffect* tail = nullptr;
    Animator* radius = nullptr;
    WorldObject* blowRadiusGO = nullptr;
    ParticleEffect* Vfx01Tail = nullptr;
    ParticleEffect* Vfx02 = nullptr;
    ParticleEffect* Vfx03 = nullptr;

    bool hide = false;
    int posNum = 0;
    bool standBy = true;
    bool corrOnce = true;
    Vec3 velocity{};
    float recoverTime = 0.0f;
    float recoverTimer = 0.0f;
    // Recharge time by upgrade level 0 .. 8 (level 0 has no companion).
    std::vector<float> recoverTimes{60, 55, 50, 45, 40, 30, 25, 20, 15};

    void onCreated() override;
    void onFirstFrame() override;
    void onFrame() override;
    void onBeginTouch(WorldObject& other) override;
    void checkLoaded(std::vector<std::string>& problems) const override;

    void Atack();
    void ChangePosition(int newPos);
    void Recover();

    Routine Explosion();

private:
    void SetRecoverTime();
    void Dive();
    void MoveToward(Vec3 target, float smoothTime);
    void Duck(const WorldObject& hazard);
};

} // namespace updraft
