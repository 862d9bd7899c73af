/*
 * Turns the saved engine level and the difficulty step into the speeds and cycle lengths in force.
 * The level is read once, on the first frame; the step changes through the timer in Counting or
 * through DifficultyChangedByBoss. Both then call RefreshDifficulty, which stores the enemy speeds
 * here for others to read and writes the cycle lengths into ObstacleSpawner.
 */
#include "game/hazards/DifficultyController.h"

#include "game/hazards/ObstacleSpawner.h"
#include "game/run/PrefKeys.h"
#include "platform/prefs/PrefStore.h"
#include "platform/world/Time.h"

#include <algorithm>

namespace updraft {

namespace {

constexpr int kHighestStep = 2;

// A table lookup that stays inside the table, so a damaged save with an engine level beyond the
// tables plays at the nearest level instead of reading past the end.
float entry(const std::vector<float>& table, int index) {
    // Tested first because an empty table would make last equal -1, and std::clamp requires its
    // low bound not to exceed its high one.
    if (table.empty()) {
        return 0.0f;
    }
    const int last = static_cast<int>(table.size()) - 1;
    return table[static_cast<size_t>(std::clamp(index, 0, last))];
}

} // namespace

void DifficultyController::onCreated() {
    registerInstance();
}

void DifficultyController::onFirstFrame() {
    engineLvl = PrefStore::current().getInt(PrefKeys::EngineLvl, 0);
    RefreshDifficulty();
}

void DifficultyController::onFrame() {
    Counting();
}

float DifficultyController::Current(const std::vector<float>& step0, const std::vector<float>& step1,
                                    const std::vector<float>& step2) const {
    // With diffLvl 1 and engineLvl 2, cycleLenghtTop comes from the second table, entry 2, which
    // is 2.5.
    const int step = std::clamp(diffLvl, 0, kHighestStep);
    const std::vector<float>& table = step == 0 ? step0 : step == 1 ? step1 : step2;
    return entry(table, engineLvl);
}

void DifficultyController::RefreshDifficulty() {
    currentTopEnemy01Speed = Current(topEnemy01Speed01, topEnemy01Speed02, topEnemy01Speed03);
    currentTopEnemy02Speed = Current(topEnemy02Speed01, topEnemy02Speed02, topEnemy02Speed03);
    currentSideEnemy01Speed = Current(sideEnemy01Speed01, sideEnemy01Speed02, sideEnemy01Speed03);
    currentSideEnemy02Speed = Current(sideEnemy02Speed01, sideEnemy02Speed02, sideEnemy02Speed03);
    currentAnotherTrafficSpeed = Current(anotherTrafficSpeed01, anotherTrafficSpeed02, anotherTrafficSpeed03);
    UpdateValuesForObstSpawner();
}

void DifficultyController::UpdateValuesForObstSpawner() {
    ObstacleSpawner* spawner = ObstacleSpawner::instance;
    if (spawner == nullptr) {
        // Without a spawner the speeds are still current, as RefreshDifficulty sets them before
        // this call.
        return;
    }
    spawner->cycleLenghtTop = Current(cycleLenghtTop01, cycleLenghtTop02, cycleLenghtTop03);
    spawner->cycleLenghtSide = Current(cycleLenghtSide01, cycleLenghtSide02, cycleLenghtSide03);
    spawner->cycleLenghtOtherTraffic =
        Current(cycleLenghtOtherTraffic01, cycleLenghtOtherTraffic02, cycleLenghtOtherTraffic03);
}

void DifficultyController::DifficultyChangedByBoss() {
    // A step above 0 also stops the timer in Counting, so it can't pull the step back to 1.
    diffLvl = kHighestStep;
    RefreshDifficulty();
}

// The step timer runs on game time during step 0 only.
void DifficultyController::Counting() {
    if (diffLvl > 0) {
        return;
    }
    diffTimer += Time::deltaTime();
    if (diffTimer > diffTime) {
        diffLvl = 1;
        RefreshDifficulty();
        diffTimer = 0.0f;
    }
}

} // namespace updraft
