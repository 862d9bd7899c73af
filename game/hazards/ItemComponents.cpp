/*
 * Describes ItemSpawner to the registry through one ClassBuilder that is handed from step to step.
 * registerItemSpawner creates the builder and names the needed classes, then one helper adds the
 * set-up values, a second adds the values that change during a run, and the operations come last.
 */
#include "game/hazards/ItemComponents.h"

#include "game/hazards/ItemSpawner.h"
#include "platform/data/Registry.h"
#include "platform/media/Image.h"

namespace updraft {

namespace {

// The builder comes by reference, so these fields join the same class entry as those of the next
// helper. The level tables may change length, since ItemSpawner clamps its index into them, but
// they must not be empty.
void registerItemSpawnerData(ClassBuilder<ItemSpawner>& c) {
    c.field("spawnPos", &ItemSpawner::spawnPos)
        .field("lvlNum", &ItemSpawner::lvlNum)
        .field("boss", &ItemSpawner::boss)
        .field("starUiGo", &ItemSpawner::starUiGo)
        .field("starUICounter", &ItemSpawner::starUICounter)
        .field("bossUiGo", &ItemSpawner::bossUiGo)
        .field("bossUICounter", &ItemSpawner::bossUICounter)
        .field("gemFrequency", &ItemSpawner::gemFrequency)
        .field("powerUpsTime", &ItemSpawner::powerUpsTime)
        .field("starTimes", &ItemSpawner::starTimes)
        .field("shieldTimeArray", &ItemSpawner::shieldTimeArray)
        .field("starsLvlsArray", &ItemSpawner::starsLvlsArray);
}

// The clocks, draws and flags of a running level. ItemSpawner::onFirstFrame sets spawnActive,
// shieldIsActive, canSpawnStar, starTime, starTime2, shieldLvl and shieldUnlocked itself, so a
// value put there earlier does not last.
void registerItemSpawnerState(ClassBuilder<ItemSpawner>& c) {
    c.field("spawnActive", &ItemSpawner::spawnActive)
        .field("bossfight", &ItemSpawner::bossfight)
        .field("spawnTimer", &ItemSpawner::spawnTimer)
        .field("singleSpawnTimer", &ItemSpawner::singleSpawnTimer)
        .field("gemChance", &ItemSpawner::gemChance)
        .field("powerUpsTimer", &ItemSpawner::powerUpsTimer)
        .field("chanceToPowerUp", &ItemSpawner::chanceToPowerUp)
        .field("chanceToShield", &ItemSpawner::chanceToShield)
        .field("shieldUnlocked", &ItemSpawner::shieldUnlocked)
        .field("shieldLvl", &ItemSpawner::shieldLvl)
        .field("shieldTime", &ItemSpawner::shieldTime)
        .field("shieldTimer", &ItemSpawner::shieldTimer)
        .field("shieldIsActive", &ItemSpawner::shieldIsActive)
        .field("thornsUnlocked", &ItemSpawner::thornsUnlocked)
        .field("thornsIsActive", &ItemSpawner::thornsIsActive)
        .field("starTimer", &ItemSpawner::starTimer)
        .field("starTime", &ItemSpawner::starTime)
        .field("starTime2", &ItemSpawner::starTime2)
        .field("currentStarTime", &ItemSpawner::currentStarTime)
        .field("canSpawnStar", &ItemSpawner::canSpawnStar)
        .field("bossReleasingHTP", &ItemSpawner::bossReleasingHTP)
        .field("bossTimer", &ItemSpawner::bossTimer);
}

void registerItemSpawner(Registry& r) {
    ClassBuilder<ItemSpawner> c = r.add<ItemSpawner>("ItemSpawner");
    c.needs("Pool").needs("BalloonController").needs("BalloonCollisions").needs("ObstacleSpawner");
    registerItemSpawnerData(c);
    registerItemSpawnerState(c);
    // The per-frame steps, such as SpawningGems and BossReleasing, are public but left out here:
    // each adds the frame's time to a clock, so an extra call would count that frame twice.
    c.op("TurnOnBossTimer", &ItemSpawner::TurnOnBossTimer)
        .op("BossAfterBalloonRecover", &ItemSpawner::BossAfterBalloonRecover)
        .op("ReleaseBossAfterCliffs", &ItemSpawner::ReleaseBossAfterCliffs)
        .op("ResetPowerUpTimer", &ItemSpawner::ResetPowerUpTimer)
        .op("RestartShieldTime", &ItemSpawner::RestartShieldTime)
        .op("StarUIOff", &ItemSpawner::StarUIOff)
        .op("ReleaseBoss", &ItemSpawner::ReleaseBoss);
}

} // namespace

void registerItemComponents(Registry& registry) {
    registerItemSpawner(registry);
}

} // namespace updraft
