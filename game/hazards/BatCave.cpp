/*
 * Runs a glow-then-release sequence for a cave. A balloon touch only sets flags; onFrame then
 * raises the glow until it peaks, starts the routine that spawns the bats, and lowers the glow
 * from that same frame on. Rise and Fall share two lerp counters, each resetting the other's so
 * that the next phase starts from its beginning.
 */
#include "game/hazards/BatCave.h"

#include "game/hazards/ObstacleSpawner.h"
#include "game/hazards/Pool.h"
#include "game/hazards/PoolKinds.h"
#include "platform/core/Motion.h"
#include "platform/core/Random.h"
#include "platform/media/Sprite.h"
#include "platform/world/Time.h"
#include "platform/world/WorldObject.h"

namespace updraft {

namespace {

// At 0.5 per second the lerp factor takes two seconds to reach 1, which is when the alpha reaches
// 0.5.
constexpr float kGlowRate = 0.5f;
constexpr float kGlowMax = 0.5f;
constexpr size_t kBatPositions = 3;

} // namespace

void BatCave::checkLoaded(std::vector<std::string>& problems) const {
    if (positions.size() != kBatPositions) {
        problems.push_back("positions needs exactly three entries");
    }
    for (const WorldObject* p : positions) {
        if (p == nullptr) {
            problems.push_back("positions has an empty entry");
            break;
        }
    }
}

void BatCave::onActivated() {
    released = false;
}

void BatCave::onFirstFrame() {
    enemyNum = left ? PoolKinds::LeftCaveBats : PoolKinds::RightCaveBats;
}

void BatCave::onBeginTouch(WorldObject& other) {
    if (other.compareTag("Balloon") && !released) {
        glowing = true;
        released = true;
    }
}

void BatCave::onFrame() {
    if (glowing) {
        Rise();
        if (myTransparency < kGlowMax) {
            // Skipping Fall matters here, since it would zero lerp1 and the glow would never build
            // up.
            return;
        }
        startRoutine(ReleaseBatsCorr());
        glowing = false;
    }
    Fall();
}

void BatCave::Rise() {
    lerp2 = 0.0f;
    lerp1 += kGlowRate * Time::deltaTime();
    myTransparency = lerp(0.0f, kGlowMax, lerp1);
    ShowGlow();
}

void BatCave::Fall() {
    lerp1 = 0.0f;
    lerp2 += kGlowRate * Time::deltaTime();
    myTransparency = lerp(kGlowMax, 0.0f, lerp2);
    ShowGlow();
}

void BatCave::ShowGlow() {
    if (glowRend != nullptr) {
        Color c = glowColor;
        c.a = myTransparency;
        glowRend->color = c;
    }
}

Routine BatCave::ReleaseBatsCorr() {
    std::vector<size_t> free{0, 1, 2};
    // The upper bound is excluded, so this gives 1 or 2.
    const int bats = Random::range(1, 3);
    for (int i = 0; i < bats; ++i) {
        const auto pick = static_cast<size_t>(Random::range(0, static_cast<int>(free.size())));
        const size_t a = free[pick];
        if (a < positions.size() && positions[a] != nullptr) {
            Pool::instance->SpawnPooledObject(enemyNum, positions[a]->position());
        }
        // Taking the used index out keeps two bats from sharing an exit: picking slot 1 of {0, 1,
        // 2} leaves {0, 2}, where slot 1 now means exit 2.
        free.erase(free.begin() + static_cast<std::ptrdiff_t>(pick));
        co_await wait(myWait);
    }
    ObstacleSpawner::instance->TopAtackForStaticObstacles(1, topEnemyNum);
}

} // namespace updraft
