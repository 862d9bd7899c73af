#pragma once

#include "platform/world/Component.h"
#include "platform/world/Routine.h"
#include "platform/world/SingleInstance.h"

#include <string>
#include <vector>

namespace updraft {

class WorldObject;

// The attack scheduler: once per cycle it draws the next wave (top, side, traffic or the level's static
// obstacles) and runs it; it stops while the balloon is down or a boss fight runs. The waves show their
// warnings, wait, take their enemies from the pool at the spawn points and wait again.
class ObstacleSpawner : public Component, public SingleInstance<ObstacleSpawner> {
public:
    // Spawn points and warning signs, index 0 .. 2; warning i belongs to spawn point i of its side.
    std::vector<WorldObject*> topPositions;
    std::vector<WorldObject*> leftPositions;
    std::vector<WorldObject*> rightPositions;
    std::vector<WorldObject*> warningsTop;
    std::vector<WorldObject*> warningsLeft;
    std::vector<WorldObject*> warningsRight;
    WorldObject* stObstacles = nullptr;
    float warningsLenght = 0.0f;
    float warningsLenghtOtherT = 0.0f;
    int doubleAtkChance = 0;
    // Written by the difficulty ramp.
    float cycleLenghtTop = 0.0f;
    float cycleLenghtSide = 0.0f;
    float cycleLenghtOtherTraffic = 0.0f;
    bool endOfCycle = true;
    float startTimer = 0.0f;
    int cycleNumber = 0;
    bool corOnce = false;
    int num1 = 0;
    int num2 = 0;
    std::vector<int> m_list;

    void onCreated() override;
    void onFirstFrame() override;
    void onFrame() override;
    void checkLoaded(std::vector<std::string>& problems) const override;

    void StopAllAtacks();
    void StartAllAtacks();
    void ResetStartTimer();
    void TopAtackForStaticObstacles(int e, int enemyPoolID);
    void SideCliffOffAtk();
    void AtackForHowToPlay(int enemy, int atack, int position);
    void PickUpTwoFromThree();
    // Starts the cycle chosen by the draws a (0 .. 99: which wave) and b (non-zero: a double wave).
    void StartDrawnWave(int a, int b);

    Routine TopAtack();
    Routine TopAtackDouble();
    Routine SideAtack();
    Routine SideAtackDouble();
    Routine OtherTraffic();
    Routine TopAtackForStaticObs(int e, int enemyPoolID);
    Routine SideCliffOffAtkCor();
    Routine AtackForHowToPlayCor(int enemy, int atack, int position);

private:
    void DrawWave();
    // Stops the running waves once per interruption (balloon down or boss fight).
    void Interrupt();
};

} // namespace updraft
