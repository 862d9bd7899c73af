/*
 * Runs the item and boss clocks of a level by adding frame time to counters and acting when one
 * passes its limit. onFirstFrame reads the saved levels to set the boss time and the shield;
 * onFrame then advances the diamond, power-up, boss and shield clocks, and drops go through Drop
 * to the pool. The clocks are linked: a due power-up moves the diamond clock, and the end of the
 * boss countdown stops the waves in ObstacleSpawner. TurnOnBossTimer starts a further countdown.
 */
#include "game/hazards/ItemSpawner.h"

#include "game/boss/Boss.h"
#include "game/hazards/Cliffs.h"
#include "game/hazards/ObstacleSpawner.h"
#include "game/hazards/Pool.h"
#include "game/hazards/PoolKinds.h"
#include "game/player/BalloonCollisions.h"
#include "game/player/BalloonController.h"
#include "game/run/PrefKeys.h"
#include "platform/core/Random.h"
#include "platform/media/Image.h"
#include "platform/prefs/PrefStore.h"
#include "platform/world/Time.h"
#include "platform/world/WorldObject.h"

#include <algorithm>

namespace updraft {

namespace {

constexpr int kPositions = 3;
constexpr int kLevels = 6;
// A diamond window lasts 15 s: singles may fall during the first 12, the last 3 stay empty, and
// then a draw decides about a pack.
constexpr float kGemWindow = 15.0f;
constexpr float kSinglesEnd = 12.0f;
constexpr int kPackDraw = 70;
constexpr int kPowerUpDraw = 61;
constexpr int kShieldDraw = 20;
// A level whose star is won this many times offers it no more.
constexpr int kMaxStars = 4;
constexpr float kReleaseDelay = 2.0f;
constexpr float kParkedClock = -999999.0f;
constexpr float kTutorialBossDelay = 40.0f;
constexpr float kBossAfterRecover = 5.0f;

bool balloonAlive() {
    return BalloonController::instance->balloonAlive;
}

bool howToPlay() {
    return BalloonCollisions::instance->howToPlay;
}

// The cliff run is switched on only for its stretch of the level; before that it has no instance.
bool cliffsOnScreen() {
    return Cliffs::instance != nullptr && Cliffs::instance->cliffsAlive;
}

void stopWaves() {
    ObstacleSpawner::instance->StopAllAtacks();
}

// A saved level outside its table (a corrupt save) takes the nearest entry instead of reading past it.
template <class T>
size_t tableIndex(int level, const std::vector<T>& table) {
    // With nine entries, level 11 reads entry 8 and level -2 reads entry 0. The table needs at
    // least one entry, because clamp requires an upper bound that is not below the lower one.
    return static_cast<size_t>(std::clamp(level, 0, static_cast<int>(table.size()) - 1));
}

} // namespace

ItemSpawner::ItemSpawner() {
    // The blank entry 0 shifts the keys by one, so that lvlNum, which counts from 1, can be the
    // index: lvlNum 1 finds starsLvl(0).
    starsLvlsArray.emplace_back();
    for (int level = 0; level < kLevels; ++level) {
        starsLvlsArray.push_back(PrefKeys::starsLvl(level));
    }
}

void ItemSpawner::onCreated() {
    registerInstance();
}

void ItemSpawner::checkLoaded(std::vector<std::string>& problems) const {
    if (spawnPos.size() != kPositions) {
        problems.push_back("spawnPos needs 3 objects, has " + std::to_string(spawnPos.size()));
    }
    if (lvlNum < 1 || lvlNum > kLevels) {
        problems.push_back("lvlNum must be 1 .. 6, is " + std::to_string(lvlNum));
    }
}

void ItemSpawner::onFirstFrame() {
    spawnActive = true;
    shieldIsActive = false;
    StarSetUp();
    ShieldSetUp();
}

void ItemSpawner::StarSetUp() {
    PrefStore& prefs = PrefStore::current();
    const size_t level = tableIndex(lvlNum, starsLvlsArray);
    canSpawnStar = prefs.getInt(starsLvlsArray[level]) <= kMaxStars;
    ShowCounters(canSpawnStar);
    const float x = starTimes[tableIndex(prefs.getInt(PrefKeys::EngineLvl), starTimes)];
    // Engine level 0 has a base of 120, so the first countdown lasts between 120 and 240 s. The
    // half kept in starTime2, here 60 to 120 s, is the length TurnOnBossTimer uses afterwards.
    starTime = Random::range(x, 2.0f * x);
    starTime2 = starTime * 0.5f;
}

void ItemSpawner::ShieldSetUp() {
    shieldLvl = PrefStore::current().getInt(PrefKeys::ShieldTime);
    if (shieldLvl < 1) {
        shieldUnlocked = false;
        return;
    }
    shieldUnlocked = true;
    shieldTime = static_cast<float>(shieldTimeArray[tableIndex(shieldLvl, shieldTimeArray)]);
}

void ItemSpawner::onFrame() {
    if (howToPlay()) {
        setActive(starUiGo, false);
        setActive(bossUiGo, false);
    } else {
        const bool alive = balloonAlive();
        // A boss fight keeps the items coming even when spawnActive is off or the balloon is down.
        // The boss clock below needs the opposite: no fight and a live balloon.
        if ((spawnActive && alive) || bossfight) {
            SpawningGems();
            PowerUpsSpawning();
        }
        if (!bossfight && alive) {
            BossReleasing();
        }
        TurnOffShieldTimer();
    }
    // Outside the branches on purpose of its own flag: bossReleasingHTP alone decides whether this
    // clock runs, in the tutorial or not.
    TutorialBossClock();
}

void ItemSpawner::TutorialBossClock() {
    if (!bossReleasingHTP) {
        return;
    }
    bossTimer += Time::deltaTime();
    if (bossTimer > kTutorialBossDelay) {
        setActive(boss, true);
        bossReleasingHTP = false;
    }
}

void ItemSpawner::SpawningGems() {
    spawnTimer += Time::deltaTime();
    if (spawnTimer > kGemWindow) {
        // The draw is kept until the next window ends. 70 .. 99 drops a pack now and also holds
        // back the singles of the coming window; 0 .. 69 lets them fall, as does the initial 0.
        gemChance = static_cast<float>(Random::range(0, 100));
        if (gemChance >= kPackDraw) {
            Drop(PoolKinds::GemPack, Random::range(0, kPositions));
        }
        spawnTimer = 0.0f;
    } else if (spawnTimer < kSinglesEnd && gemChance < kPackDraw) {
        singleSpawnTimer += Time::deltaTime();
        if (singleSpawnTimer > gemFrequency) {
            Drop(PoolKinds::Gem, Random::range(0, kPositions));
            singleSpawnTimer = 0.0f;
        }
    }
}

void ItemSpawner::PowerUpsSpawning() {
    powerUpsTimer += Time::deltaTime();
    if (powerUpsTimer <= powerUpsTime || shieldIsActive || thornsIsActive) {
        return;
    }
    // Reached even when neither item is unlocked, so the diamond pause below happens in that case
    // too.
    const int p = Random::range(0, kPositions);
    // Single diamonds pause for the item; a new diamond window begins 3 s later.
    spawnTimer = kSinglesEnd;
    if (shieldUnlocked || thornsUnlocked) {
        // The draw is 0 .. 100 and 61 or more wins, which is 40 of 101 values. A lost draw still
        // resets the clock, so the next try comes a full powerUpsTime later.
        chanceToPowerUp = Random::range(0, 101);
        if (chanceToPowerUp >= kPowerUpDraw) {
            Drop(PowerUpKind(), p);
        }
    }
    powerUpsTimer = 0.0f;
}

// Expects at least one item to be unlocked, since it falls back to thorns. With both unlocked,
// draws 0 .. 20 give the shield, 21 of 100 values.
int ItemSpawner::PowerUpKind() {
    if (shieldUnlocked && thornsUnlocked) {
        chanceToShield = Random::range(0, 100);
        return chanceToShield <= kShieldDraw ? PoolKinds::ShieldItem : PoolKinds::ThornItem;
    }
    return shieldUnlocked ? PoolKinds::ShieldItem : PoolKinds::ThornItem;
}

void ItemSpawner::TurnOffShieldTimer() {
    if (!shieldIsActive) {
        return;
    }
    shieldTimer += Time::deltaTime();
    if (shieldTimer > shieldTime) {
        BalloonCollisions::instance->ShieldActivating(false);
        // The power-up clock kept running under the shield. Without this reset the next item could
        // fall the moment the shield ends.
        powerUpsTimer = 0.0f;
        shieldIsActive = false;
    }
}

void ItemSpawner::BossReleasing() {
    starTimer += Time::deltaTime();
    if (starTimer <= starTime) {
        Image* bar = canSpawnStar ? starUICounter : bossUICounter;
        if (bar != nullptr) {
            bar->fillAmount = currentStarTime;
        }
        // Adds the frame's share of the countdown, so the bar fills from 0 to about 1 by the time
        // starTimer reaches starTime.
        currentStarTime += Time::deltaTime() / starTime;
    } else if (cliffsOnScreen()) {
        // The clock is not parked here, so the flag is set again each frame until the cliffs have
        // gone or ReleaseBossAfterCliffs parks the clock.
        Cliffs::instance->releaseBossAfterCliffs = true;
    } else {
        ParkAndRelease();
    }
}

void ItemSpawner::ParkAndRelease() {
    stopWaves();
    after(
        kReleaseDelay, [this] { ReleaseBoss(); }, "ReleaseBoss");
    StarUIOff();
    // The large negative value sends BossReleasing back to its countdown branch. Left past
    // starTime, the clock would schedule another release on the next frame.
    starTimer = kParkedClock;
}

// A point beyond the list or an empty entry drops nothing. The lower end is not checked, so point
// must not be negative; the callers draw 0 .. 2.
void ItemSpawner::Drop(int kind, int point) {
    WorldObject* at =
        point < static_cast<int>(spawnPos.size()) ? spawnPos[static_cast<size_t>(point)] : nullptr;
    if (at != nullptr) {
        Pool::instance->SpawnPooledObject(kind, at->position());
    }
}

void ItemSpawner::ShowCounters(bool star) {
    setActive(starUiGo, star);
    setActive(bossUiGo, !star);
}

void ItemSpawner::TurnOnBossTimer() {
    starTimer = 0.0f;
    currentStarTime = 0.0f;
    starTime = starTime2;
    canSpawnStar = false;
    ShowCounters(false);
}

// The boss's own start timer is set before the boss is switched on. Boss::instance may be null,
// and then the boss starts with the timer it has.
void ItemSpawner::BossAfterBalloonRecover() {
    stopWaves();
    if (Boss::instance != nullptr) {
        Boss::instance->startTimer = kBossAfterRecover;
    }
    setActive(boss, true);
}

void ItemSpawner::ReleaseBossAfterCliffs() {
    ParkAndRelease();
}

void ItemSpawner::ResetPowerUpTimer() {
    powerUpsTimer = 0.0f;
}

void ItemSpawner::RestartShieldTime() {
    shieldIsActive = false;
    shieldTimer = 0.0f;
}

// Picks the counter by canSpawnStar, as ShowCounters did, so the flag must not change between
// showing and hiding.
void ItemSpawner::StarUIOff() {
    setActive(canSpawnStar ? starUiGo : bossUiGo, false);
}

void ItemSpawner::ReleaseBoss() {
    setActive(boss, true);
}

} // namespace updraft
