/*
 * Holds the tuning tables and the values chosen from them. RefreshDifficulty picks one entry per
 * quantity by step and engine level; the speeds stay here, where enemies read them through the
 * single instance, while the cycle lengths are copied to the scheduler. The tables take effect
 * only through that call, so a change to engineLvl, diffLvl or a table has to be followed by it.
 */
#pragma once

#include "platform/world/Component.h"
#include "platform/world/SingleInstance.h"

#include <vector>

namespace updraft {

// Sets the enemies' speeds and the attack scheduler's cycle lengths from the engine level and the run's
// difficulty step: step 0 at the start, 1 after diffTime of game time, 2 once the boss is beaten.
class DifficultyController : public Component, public SingleInstance<DifficultyController> {
public:
    // Read from the saved preferences on the first frame, with 0 as the default.
    int engineLvl = 0;
    // Compared with summed frame time; left at 0, the first frame with any elapsed time already
    // ends step 0.
    float diffTime = 0.0f;
    float diffTimer = 0.0f;
    // Lookups clamp this to 0 .. 2, and the timer runs only while it is 0.
    int diffLvl = 0;
    // EnemyPhysics takes the top and side speeds as lower bounds and adds a random spread of up to
    // 0.6.
    float currentTopEnemy01Speed = 0.0f;
    float currentTopEnemy02Speed = 0.0f;
    float currentSideEnemy01Speed = 0.0f;
    float currentSideEnemy02Speed = 0.0f;
    float currentAnotherTrafficSpeed = 0.0f;

    // Each quantity has one table per step (01, 02, 03), indexed by engine level.
    std::vector<float> cycleLenghtTop01{3.2f, 2.9f, 2.8f, 2.7f, 2.5f, 2.4f, 2.35f, 2.35f, 2.35f};
    // Like the other tables here, this one has nine entries and repeats one value from index 6 on,
    // so engine levels 6 to 8 play alike; higher levels are held at the last entry.
    std::vector<float> cycleLenghtTop02{2.9f, 2.6f, 2.5f, 2.4f, 2.2f, 2.1f, 2.05f, 2.05f, 2.05f};
    std::vector<float> cycleLenghtTop03{2.0f, 1.7f, 1.6f, 1.55f, 1.4f, 1.35f, 1.3f, 1.3f, 1.3f};
    std::vector<float> cycleLenghtSide01{3.2f, 2.9f, 2.8f, 2.7f, 2.5f, 2.4f, 2.35f, 2.35f, 2.35f};
    std::vector<float> cycleLenghtSide02{2.9f, 2.6f, 2.5f, 2.4f, 2.2f, 2.1f, 2.05f, 2.05f, 2.05f};
    std::vector<float> cycleLenghtSide03{1.9f, 1.6f, 1.5f, 1.45f, 1.3f, 1.25f, 1.2f, 1.2f, 1.2f};
    std::vector<float> cycleLenghtOtherTraffic01{4.6f, 4.3f, 4.1f, 3.9f, 3.6f, 3.4f, 3.35f, 3.35f, 3.35f};
    std::vector<float> cycleLenghtOtherTraffic02{3.9f, 3.7f, 3.6f, 3.5f, 3.3f, 3.2f, 3.15f, 3.15f, 3.15f};
    std::vector<float> cycleLenghtOtherTraffic03{3.4f, 3.2f, 3.1f, 3.0f, 2.95f, 3.0f, 2.9f, 2.9f, 2.9f};
    // At step 0 and engine level 3 this gives 2.2, so such an enemy flies at 2.2 to 2.8.
    std::vector<float> topEnemy01Speed01{1.4f, 1.6f, 2.0f, 2.2f, 2.3f, 2.6f, 2.65f, 2.65f, 2.65f};
    std::vector<float> topEnemy01Speed02{1.6f, 1.9f, 2.4f, 2.6f, 2.7f, 3.0f, 3.05f, 3.05f, 3.05f};
    std::vector<float> topEnemy01Speed03{2.1f, 2.4f, 2.9f, 3.1f, 3.2f, 3.5f, 3.55f, 3.55f, 3.55f};
    std::vector<float> topEnemy02Speed01{1.5f, 1.7f, 2.1f, 2.3f, 2.5f, 2.7f, 2.75f, 2.75f, 2.75f};
    std::vector<float> topEnemy02Speed02{1.7f, 2.0f, 2.5f, 2.7f, 2.9f, 3.1f, 3.15f, 3.15f, 3.15f};
    std::vector<float> topEnemy02Speed03{2.2f, 2.5f, 3.0f, 3.2f, 3.4f, 3.6f, 3.65f, 3.65f, 3.65f};
    std::vector<float> sideEnemy01Speed01{1.4f, 1.7f, 2.0f, 2.3f, 2.4f, 2.5f, 2.55f, 2.55f, 2.55f};
    std::vector<float> sideEnemy01Speed02{1.6f, 2.0f, 2.2f, 2.4f, 2.5f, 2.6f, 2.65f, 2.65f, 2.65f};
    std::vector<float> sideEnemy01Speed03{2.3f, 2.4f, 2.6f, 2.75f, 2.8f, 2.85f, 2.9f, 2.9f, 2.9f};
    std::vector<float> sideEnemy02Speed01{1.6f, 1.9f, 2.2f, 2.5f, 2.6f, 2.6f, 2.65f, 2.65f, 2.65f};
    std::vector<float> sideEnemy02Speed02{1.7f, 2.0f, 2.3f, 2.6f, 2.7f, 2.7f, 2.75f, 2.75f, 2.75f};
    std::vector<float> sideEnemy02Speed03{2.4f, 2.5f, 2.7f, 2.8f, 2.85f, 2.9f, 3.0f, 3.0f, 3.0f};
    std::vector<float> anotherTrafficSpeed01{2.2f, 2.4f, 2.5f, 2.6f, 2.7f, 2.8f, 2.85f, 2.85f, 2.85f};
    std::vector<float> anotherTrafficSpeed02{2.4f, 2.6f, 2.7f, 2.8f, 2.9f, 3.0f, 3.05f, 3.05f, 3.05f};
    std::vector<float> anotherTrafficSpeed03{2.8f, 3.0f, 3.1f, 3.2f, 3.3f, 3.4f, 3.45f, 3.45f, 3.45f};

    void onCreated() override;
    void onFirstFrame() override;
    void onFrame() override;

    void RefreshDifficulty();
    // Does nothing while no ObstacleSpawner instance exists.
    void UpdateValuesForObstSpawner();
    void DifficultyChangedByBoss();
    void Counting();

private:
    // The entry [engineLvl] of the table for the current step.
    float Current(const std::vector<float>& step0, const std::vector<float>& step1,
                  const std::vector<float>& step2) const;
};

} // namespace updraft
