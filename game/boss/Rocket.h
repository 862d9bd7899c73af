/*
 * Declares the rocket that a launcher carries and fires. The launcher writes its number into the
 * rocket on taking it, and the shared launch event later finds the rocket by that number.
 */
#pragma once

#include "platform/core/Vec3.h"
#include "platform/world/Component.h"
#include "platform/world/FirstActiveCounter.h"

#include <string>
#include <vector>

namespace updraft {

class SoundSource;
class WorldObject;

// A launcher's rocket: dropped, it spins while its marker slides to the balloon, then dives at where
// the marker stopped and explodes there.
class Rocket : public Component {
public:
    WorldObject* target = nullptr;
    WorldObject* crossair = nullptr;
    WorldObject* flames = nullptr;
    float speed = 5.0f;
    SoundSource* rocketSfx = nullptr;
    SoundSource* rocketAlertSfx = nullptr;
    int rocketID = 0;
    bool launch = false;
    // 1 drops, 2 aims, 3 dives; read only once launch is set.
    int phase = 1;
    bool rocketParentSet = false;
    bool crossairSet = false;
    float lerp = 0.0f;
    float fallSpeed = 0.0f;
    float aimTimer = 0.0f;
    // End point of the drop, and the dive's target when there is no marker.
    Vec3 positionOfRotation{};
    static inline int rocketCount = 0;
    // Result of counting in on activation; Launch ignores any value but 1.
    int rocketNum = 0;

    ~Rocket() override;
    void checkLoaded(std::vector<std::string>& problems) const override;
    void onCreated() override;
    void onActivated() override;
    void onDeactivated() override;
    void onFirstFrame() override;
    void onFrame() override;
    void onBeginTouch(WorldObject& other) override;

    void Launch(int launcherNum);
    void Collision();

private:
    void Drop();
    void Aim();
    void AttackRun();

    // Works on the rocketCount shared by all rockets, so each countIn needs its countOut.
    FirstActiveCounter counter_{rocketCount};
};

} // namespace updraft
