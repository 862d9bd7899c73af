#pragma once

#include "platform/world/Component.h"
#include "platform/world/SingleInstance.h"

#include <string>
#include <vector>

namespace updraft {

class ParticleEffect;
class SoundSource;
class WorldObject;

// Moves the player's balloon between three lanes and between a floor and a ceiling, with timed climbs and
// descents (boosts), tilts it toward its direction of travel and drives its engine flames and sounds.
// Holds the run's liveness flag, balloonAlive.
class BalloonController : public Component, public SingleInstance<BalloonController> {
public:
    bool balloonAlive = false;
    int engineLvl = 0;
    WorldObject* top = nullptr;
    WorldObject* bottom = nullptr;
    float gravity = 0.35f;
    // Lane anchors left to right; only their x matters.
    std::vector<WorldObject*> horPos;
    int posNum = 1;
    float horSpeed = 0.85f;
    float verSpeed = 0.85f;
    bool boost = false;
    bool boostUp = false;
    float boostTimer = 0.0f;
    float boostTime = 1.5f;
    // Indexed by engineLvl.
    std::vector<float> horSpeedArray{0.85f, 0.9f, 0.95f, 1.0f, 1.25f, 1.3f, 1.4f, 1.5f, 1.6f};
    std::vector<float> verSpeedArray{0.85f, 0.9f, 0.95f, 1.0f, 1.25f, 1.3f, 1.4f, 1.5f, 1.6f};
    std::vector<float> boostTimeArray{1.5f, 1.5f, 1.4f, 1.35f, 1.3f, 1.3f, 1.3f, 1.3f, 1.3f};
    bool oneTime = false;
    bool resetRotation = false;
    float lerpRot = 0.0f;
    float oldRotZ = 0.0f;
    float leftRot = -5.0f;
    float rightRot = 5.0f;
    WorldObject* sideEnginesGO = nullptr;
    std::vector<ParticleEffect*> mainEngines;
    std::vector<ParticleEffect*> sideEngines;
    SoundSource* engineSfxVer = nullptr;
    SoundSource* engineSfxHor = nullptr;
    SoundSource* engineDouble = nullptr;
    bool oneTimeReset = false;
    bool clearParticlesOnce = false;
    float startTimer = 5.0f;
    float resetTimer = 0.0f;

    void onCreated() override;
    void onFirstFrame() override;
    void onFrame() override;
    void checkLoaded(std::vector<std::string>& problems) const override;

    void Left();
    void Right();
    void MoveUp();
    void MoveDown();
    void SetPerformance();
    void ResetStartTimer();
    void MainEngineSwitch(bool on);
    void SideEngineSwitch(bool on, bool left);
    void SideDoubleEngineSwitch(bool on);
    void SwitchParticleSimSpaceWorldOn(bool world);
    void Rotation();

private:
    void fly();
    void boostStep();
    void sink();
    void wreck();
    void enginesOff();
    void beginLaneChange();
    void moveCompanion(int lanePoint);
    void climb(float dy);
    void tiltToward(float degrees);
    void straighten();
    float laneX(int lane) const;
    float topY() const;
    float bottomY() const;
};

} // namespace updraft
