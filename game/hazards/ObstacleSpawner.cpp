/*
 * Draws attack waves and plays them as routines that show a warning, wait, spawn from the pool and
 * wait again. endOfCycle is the gate: onFrame draws when it is true, StartDrawnWave closes it, and
 * a wave's routine opens it again as its last step. A stopped routine never gets that far, so
 * after an interruption the gate stays closed until StartAllAtacks opens it. The attacks requested
 * from outside run beside this cycle and leave the gate alone.
 */
#include "game/hazards/ObstacleSpawner.h"

#include "game/hazards/ItemSpawner.h"
#include "game/hazards/PickUpTwoFromThree.h"
#include "game/hazards/Pool.h"
#include "game/hazards/PoolKinds.h"
#include "game/player/BalloonController.h"
#include "game/run/GameManager.h"
#include "platform/core/Random.h"
#include "platform/world/Time.h"
#include "platform/world/WorldObject.h"

namespace updraft {

namespace {

constexpr float kFirstWaveDelay = 6.0f;
constexpr int kPositions = 3;
constexpr int kTrafficPasses = 3;
// Shares of the draw 0 .. 99: top waves below 40, side waves below 80, traffic below 95, the rest static.
constexpr int kTopWaveEnd = 40;
constexpr int kSideWaveEnd = 80;
constexpr int kTrafficWaveEnd = 95;

// Turns an index outside the list into null, which spawn ignores, so a missing point costs one
// enemy and not an invalid read.
WorldObject* at(const std::vector<WorldObject*>& objects, int index) {
    if (index < 0 || index >= static_cast<int>(objects.size())) {
        return nullptr;
    }
    return objects[static_cast<size_t>(index)];
}

// Switching a warning off and on restarts its own time to hide, even if it is still showing.
void showWarning(WorldObject* warning) {
    setActive(warning, false);
    setActive(warning, true);
}

void showWarnings(WorldObject* first, WorldObject* second) {
    setActive(first, false);
    setActive(second, false);
    setActive(first, true);
    setActive(second, true);
}

void spawn(int kind, WorldObject* point) {
    if (point != nullptr) {
        Pool::instance->SpawnPooledObject(kind, point->position());
    }
}

// The upper bound of the integer draw is exclusive, hence the + 1. A kind numbered between the two
// would be drawn as well, so their order in PoolKinds matters.
int topKind() {
    return Random::range(PoolKinds::TopEnemy01, PoolKinds::TopEnemy02 + 1);
}

int sideKind(bool left) {
    return left ? Random::range(PoolKinds::LeftEnemy01, PoolKinds::LeftEnemy02 + 1)
                : Random::range(PoolKinds::RightEnemy01, PoolKinds::RightEnemy02 + 1);
}

bool howToPlay() {
    return GameManager::instance->howToPlay;
}

bool balloonAlive() {
    return BalloonController::instance->balloonAlive;
}

bool bossfight() {
    return ItemSpawner::instance->bossfight;
}

// Diamonds and power-ups come with every wave, never while the cliffs pass.
void setSpawnActive(bool active) {
    ItemSpawner::instance->spawnActive = active;
}

// Checks the number of entries, not whether an entry is null.
void requireThree(const char* name, const std::vector<WorldObject*>& objects,
                  std::vector<std::string>& problems) {
    if (objects.size() != kPositions) {
        problems.push_back(std::string(name) + " needs 3 objects, has " + std::to_string(objects.size()));
    }
}

} // namespace

void ObstacleSpawner::onCreated() {
    registerInstance();
}

void ObstacleSpawner::checkLoaded(std::vector<std::string>& problems) const {
    requireThree("topPositions", topPositions, problems);
    requireThree("leftPositions", leftPositions, problems);
    requireThree("rightPositions", rightPositions, problems);
    requireThree("warningsTop", warningsTop, problems);
    requireThree("warningsLeft", warningsLeft, problems);
    requireThree("warningsRight", warningsRight, problems);
}

void ObstacleSpawner::onFirstFrame() {
    endOfCycle = true;
}

void ObstacleSpawner::onFrame() {
    if (howToPlay()) {
        return;
    }
    // Time also counts while the balloon is down or a boss fight runs, but not in the tutorial.
    // Once past 6 s it no longer holds waves back, and endOfCycle alone paces them until the timer
    // is reset.
    startTimer += Time::deltaTime();
    if (balloonAlive() && !bossfight()) {
        // Rearms Interrupt during normal play, so that the next interruption stops the routines on
        // its first frame.
        corOnce = true;
        if (startTimer > kFirstWaveDelay && endOfCycle) {
            DrawWave();
        }
    } else if (corOnce) {
        Interrupt();
    }
}

void ObstacleSpawner::DrawWave() {
    setSpawnActive(true);
    const int a = Random::range(0, 100);
    cycleNumber = a;
    // The draw is 0 .. doubleAtkChance - 1 and only 0 means a single wave. A value of 4 therefore
    // makes three of the four results a double wave, and 1 gives none.
    const int b = Random::range(0, doubleAtkChance);
    StartDrawnWave(a, b);
}

void ObstacleSpawner::StartDrawnWave(int a, int b) {
    // The bounds are exclusive: 39 is still a top wave, 40 a side wave, 80 traffic and 95 the
    // static obstacles, which makes shares of 40, 40, 15 and 5 in 100.
    if (a < kTopWaveEnd) {
        startRoutine(b != 0 ? TopAtackDouble() : TopAtack());
    } else if (a < kSideWaveEnd) {
        startRoutine(b != 0 ? SideAtackDouble() : SideAtack());
    } else if (a < kTrafficWaveEnd) {
        startRoutine(OtherTraffic());
    } else if (stObstacles != nullptr) {
        // No routine runs for this choice, so nothing here ends the cycle. The gate closed below
        // stays closed until StartAllAtacks or another writer of endOfCycle opens it.
        setActive(stObstacles, true);
        setSpawnActive(false);
    } else {
        // A level without a cliff run has no static-obstacle cycle to wait for: the next frame draws
        // another wave instead of leaving the sky empty for the rest of the run.
        return;
    }
    endOfCycle = false;
}

void ObstacleSpawner::Interrupt() {
    endOfCycle = false;
    stopAllRoutines();
    // Later frames of the same interruption skip this method, so an attack requested from outside
    // meanwhile is not stopped by it.
    corOnce = false;
}

// Closing the gate matters as much as stopping the routines: with a live balloon and no boss fight
// yet, onFrame would otherwise draw a new wave at once. corOnce is left alone, so Interrupt still
// runs when the fight begins.
void ObstacleSpawner::StopAllAtacks() {
    endOfCycle = false;
    stopAllRoutines();
}

// Zeroing the timer puts the 6 s delay in front of the next wave.
void ObstacleSpawner::StartAllAtacks() {
    startTimer = 0.0f;
    endOfCycle = true;
}

// Delays the next draw without touching the gate, so a wave already running plays to its end.
void ObstacleSpawner::ResetStartTimer() {
    startTimer = 0.0f;
}

void ObstacleSpawner::TopAtackForStaticObstacles(int e, int enemyPoolID) {
    startRoutine(TopAtackForStaticObs(e, enemyPoolID));
}

void ObstacleSpawner::SideCliffOffAtk() {
    startRoutine(SideCliffOffAtkCor());
}

void ObstacleSpawner::AtackForHowToPlay(int enemy, int atack, int position) {
    startRoutine(AtackForHowToPlayCor(enemy, atack, position));
}

void ObstacleSpawner::PickUpTwoFromThree() {
    // The member hides the free function of the same name, so the namespace is needed to reach it.
    const TwoPositions pair = updraft::PickUpTwoFromThree(m_list);
    num1 = pair.num1;
    num2 = pair.num2;
}

Routine ObstacleSpawner::TopAtack() {
    const int e = Random::range(0, kPositions);
    showWarning(at(warningsTop, e));
    co_await wait(warningsLenght);
    spawn(topKind(), at(topPositions, e));
    co_await wait(cycleLenghtTop);
    endOfCycle = true;
}

Routine ObstacleSpawner::TopAtackDouble() {
    PickUpTwoFromThree();
    // num1 and num2 are shared by the double waves and open to outside calls. The local copies
    // keep the enemies at the points that were warned about, even if another pair is drawn during
    // the wait.
    const int first = num1;
    const int second = num2;
    showWarnings(at(warningsTop, first), at(warningsTop, second));
    co_await wait(warningsLenght);
    spawn(topKind(), at(topPositions, first));
    spawn(topKind(), at(topPositions, second));
    co_await wait(cycleLenghtTop);
    endOfCycle = true;
}

Routine ObstacleSpawner::SideAtack() {
    // The side is drawn once and kept over the wait, so that the warning and the enemies agree.
    const bool left = Random::range(0, 2) == 0;
    const int p = Random::range(0, kPositions);
    showWarning(at(left ? warningsLeft : warningsRight, p));
    co_await wait(warningsLenght);
    spawn(sideKind(left), at(left ? leftPositions : rightPositions, p));
    co_await wait(cycleLenghtSide);
    endOfCycle = true;
}

Routine ObstacleSpawner::SideAtackDouble() {
    const bool left = Random::range(0, 2) == 0;
    PickUpTwoFromThree();
    const int first = num1;
    const int second = num2;
    const std::vector<WorldObject*>& warnings = left ? warningsLeft : warningsRight;
    showWarnings(at(warnings, first), at(warnings, second));
    co_await wait(warningsLenght);
    const std::vector<WorldObject*>& points = left ? leftPositions : rightPositions;
    // Each enemy has its own draw, so the two may be of different kinds.
    spawn(sideKind(left), at(points, first));
    spawn(sideKind(left), at(points, second));
    co_await wait(cycleLenghtSide);
    endOfCycle = true;
}

Routine ObstacleSpawner::OtherTraffic() {
    // A new pair is drawn for each pass, and the gate opens after the third, so this cycle lasts
    // three times warningsLenghtOtherT plus cycleLenghtOtherTraffic.
    for (int pass = 0; pass < kTrafficPasses; ++pass) {
        PickUpTwoFromThree();
        const int first = num1;
        const int second = num2;
        showWarnings(at(warningsTop, first), at(warningsTop, second));
        co_await wait(warningsLenghtOtherT);
        spawn(PoolKinds::AnotherTraffic, at(topPositions, first));
        spawn(PoolKinds::AnotherTraffic, at(topPositions, second));
        co_await wait(cycleLenghtOtherTraffic);
    }
    endOfCycle = true;
}

// Ends without opening the gate, so an attack added during the cliffs does not let the normal
// waves start.
Routine ObstacleSpawner::TopAtackForStaticObs(int e, int enemyPoolID) {
    showWarning(at(warningsTop, e));
    co_await wait(warningsLenght);
    spawn(enemyPoolID, at(topPositions, e));
}

Routine ObstacleSpawner::SideCliffOffAtkCor() {
    const bool left = Random::range(0, 2) == 0;
    // Index 1 is the middle of the three positions, so just the side is left to chance.
    showWarning(at(left ? warningsLeft : warningsRight, 1));
    co_await wait(warningsLenght);
    spawn(sideKind(left), at(left ? leftPositions : rightPositions, 1));
}

// For atack 0 the enemy argument is ignored and a top kind is drawn; for 1 the given enemy comes
// from the left. Another value does nothing.
Routine ObstacleSpawner::AtackForHowToPlayCor(int enemy, int atack, int position) {
    if (atack == 0) {
        showWarning(at(warningsTop, position));
        co_await wait(warningsLenght);
        spawn(topKind(), at(topPositions, position));
        co_await wait(cycleLenghtTop);
    } else if (atack == 1) {
        showWarning(at(warningsLeft, position));
        co_await wait(warningsLenght);
        spawn(enemy, at(leftPositions, position));
    }
}

} // namespace updraft
