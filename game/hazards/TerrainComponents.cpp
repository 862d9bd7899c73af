/*
 * Binds the names of the cliffs, bat cave, traffic and tree classes to their members in a
 * Registry. registerTerrainComponents is the way in and passes the one registry to three helpers,
 * the last of which registers two classes. Fields and operations are given as a string next to a
 * member pointer, and needed components as strings only.
 */
#include "game/hazards/TerrainComponents.h"

#include "game/hazards/AnotherTraffic.h"
#include "game/hazards/BatCave.h"
#include "game/hazards/Cliffs.h"
#include "game/hazards/Trees.h"
#include "platform/data/Registry.h"
#include "platform/media/Sprite.h"

namespace updraft {

namespace {

// ObstacleSpawner and BalloonController are named by string only, so a rename of either has to be
// repeated here by hand.
void registerCliffs(Registry& r) {
    r.add<Cliffs>("Cliffs")
        .needs("ObstacleSpawner")
        .needs("BalloonController")
        .field("startPos", &Cliffs::startPos)
        .field("speed", &Cliffs::speed)
        .field("offY", &Cliffs::offY)
        .field("cliffs01", &Cliffs::cliffs01)
        .field("cliffs02", &Cliffs::cliffs02)
        .field("cliffs03", &Cliffs::cliffs03)
        .field("afterEnemy", &Cliffs::afterEnemy)
        .field("cliffsAlive", &Cliffs::cliffsAlive)
        .field("releaseBossAfterCliffs", &Cliffs::releaseBossAfterCliffs)
        .field("once", &Cliffs::once)
        .op("ResetCliffsAfterCollision", &Cliffs::ResetCliffsAfterCollision)
        .op("ChooseCliffs", &Cliffs::ChooseCliffs);
}

// Declares no operations, so the cave offers fields alone under its registered name.
void registerBatCave(Registry& r) {
    r.add<BatCave>("BatCave")
        .needs("Pool")
        .needs("ObstacleSpawner")
        .field("positions", &BatCave::positions)
        .field("left", &BatCave::left)
        .field("topEnemyNum", &BatCave::topEnemyNum)
        .field("glowRend", &BatCave::glowRend)
        .field("glowColor", &BatCave::glowColor)
        .field("enemyNum", &BatCave::enemyNum)
        .field("glowing", &BatCave::glowing)
        .field("lerp1", &BatCave::lerp1)
        .field("lerp2", &BatCave::lerp2)
        .field("myTransparency", &BatCave::myTransparency)
        .field("released", &BatCave::released)
        .field("myWait", &BatCave::myWait);
}

// Registers AnotherTraffic and then Trees; a search for a separate tree helper finds none.
void registerTraffic(Registry& r) {
    r.add<AnotherTraffic>("AnotherTraffic")
        .needs("AchievementManager")
        .needs("Pool")
        .needs("ScoreManager")
        .field("rend", &AnotherTraffic::rend)
        .field("sprites", &AnotherTraffic::sprites)
        .field("speed", &AnotherTraffic::speed)
        .field("movement", &AnotherTraffic::movement)
        .field("killReward", &AnotherTraffic::killReward)
        .op("DestroyAnotherBalloon", &AnotherTraffic::DestroyAnotherBalloon);
    // Trees needs no other component: it works only on its own two lists.
    r.add<Trees>("Trees").field("rends", &Trees::rends).field("sprites", &Trees::sprites);
}

} // namespace

// The helpers are local to this source, so a terrain class that is not reached from these calls is
// not registered.
void registerTerrainComponents(Registry& registry) {
    registerCliffs(registry);
    registerBatCave(registry);
    registerTraffic(registry);
}

} // namespace updraft
