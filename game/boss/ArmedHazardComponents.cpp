/*
 * Describes the armed hazards to the registry, tying each class and its members to text names. A
 * class is added first, and the chained calls then attach the classes it needs, its fields and its
 * operations. Counters shared by all objects of a class go in as static fields, the rest as fields
 * of one object. The work is split into three groups that a single public function runs in turn.
 */
#include "game/boss/ArmedHazardComponents.h"

#include "game/boss/AlienBase.h"
#include "game/boss/Asteroid.h"
#include "game/boss/Missile.h"
#include "game/boss/Rocket.h"
#include "game/boss/RocketLauncher.h"
#include "game/boss/Rotator.h"
#include "game/boss/SpaceshipBomb.h"
#include "game/boss/SpaceshipBombSpawner.h"
#include "game/hazards/EnemyPhysics.h"
#include "platform/data/Registry.h"
#include "platform/media/Animator.h"
#include "platform/media/SoundSource.h"
#include "platform/media/Sprite.h"
#include "platform/physics/CircleArea.h"

namespace updraft {

namespace {

void registerRockets(Registry& r) {
    r.add<RocketLauncher>("RocketLauncher")
        .needs("Pool")
        .field("launcher", &RocketLauncher::launcher)
        .field("thisLauncherNum", &RocketLauncher::thisLauncherNum)
        .field("rocket", &RocketLauncher::rocket)
        .field("launched", &RocketLauncher::launched);
    // Names differ by case here: "launch" is a field, while "Launch" is an operation.
    r.add<Rocket>("Rocket")
        .needs("Pool")
        .field("target", &Rocket::target)
        .field("crossair", &Rocket::crossair)
        .field("flames", &Rocket::flames)
        .field("speed", &Rocket::speed)
        .field("rocketSfx", &Rocket::rocketSfx)
        .field("rocketAlertSfx", &Rocket::rocketAlertSfx)
        .field("rocketID", &Rocket::rocketID)
        .field("launch", &Rocket::launch)
        .field("phase", &Rocket::phase)
        .field("rocketParentSet", &Rocket::rocketParentSet)
        .field("crossairSet", &Rocket::crossairSet)
        .field("lerp", &Rocket::lerp)
        .field("fallSpeed", &Rocket::fallSpeed)
        .field("aimTimer", &Rocket::aimTimer)
        .field("positionOfRotation", &Rocket::positionOfRotation)
        .staticField("rocketCount", &Rocket::rocketCount)
        .field("rocketNum", &Rocket::rocketNum)
        .op("Launch", &Rocket::Launch)
        .op("Collision", &Rocket::Collision);
}

void registerMissiles(Registry& r) {
    // Activation clears missile and released, then fills missile again if one can be taken, so
    // values given to these two beforehand do not survive it. The static launch event is not
    // registered.
    r.add<AlienBase>("AlienBase")
        .needs("Pool")
        .field("baseNum", &AlienBase::baseNum)
        .field("silo", &AlienBase::silo)
        .field("missile", &AlienBase::missile)
        .field("released", &AlienBase::released);
    // AlienBase overwrites rocketNum with its own baseNum when it takes a missile. It also reads
    // aim and shoot when it is deactivated: if either is set the missile is let go, otherwise it
    // returns to the pool.
    r.add<Missile>("Missile")
        .needs("AchievementManager")
        .needs("Pool")
        .field("crossair", &Missile::crossair)
        .field("flames", &Missile::flames)
        .field("speed", &Missile::speed)
        .field("missileAlertSfx", &Missile::missileAlertSfx)
        .field("missileSfx", &Missile::missileSfx)
        .field("rocketNum", &Missile::rocketNum)
        .field("player", &Missile::player)
        .field("aim", &Missile::aim)
        .field("shoot", &Missile::shoot)
        .field("lerp", &Missile::lerp)
        .op("Explosion", &Missile::Explosion);
}

void registerBombsAndSwings(Registry& r) {
    r.add<SpaceshipBombSpawner>("SpaceshipBombSpawner")
        .needs("Pool")
        .staticField("bombSpawnerCount", &SpaceshipBombSpawner::bombSpawnerCount)
        .field("bombSpawnerNum", &SpaceshipBombSpawner::bombSpawnerNum)
        .field("bombCount", &SpaceshipBombSpawner::bombCount);
    r.add<SpaceshipBomb>("SpaceshipBomb")
        .needs("Pool")
        .field("rend", &SpaceshipBomb::rend)
        .field("m_collider", &SpaceshipBomb::m_collider)
        .field("rotSpeed", &SpaceshipBomb::rotSpeed)
        .field("movement", &SpaceshipBomb::movement);
    r.add<Rotator>("Rotator")
        .field("rotObject", &Rotator::rotObject)
        .field("randomRotation", &Rotator::randomRotation)
        .field("angle", &Rotator::angle)
        .field("left", &Rotator::left)
        .field("lerp1", &Rotator::lerp1)
        .field("lerp2", &Rotator::lerp2)
        .field("leftRot", &Rotator::leftRot)
        .field("rightRot", &Rotator::rightRot);
    // The timer, the fuse length and asteroidNum are set anew on each activation, so starting
    // values for them have no lasting effect.
    r.add<Asteroid>("Asteroid")
        .needs("Pool")
        .field("anim", &Asteroid::anim)
        .field("enemyPhysics", &Asteroid::enemyPhysics)
        .field("asteroidSfx", &Asteroid::asteroidSfx)
        .field("explosionTimer", &Asteroid::explosionTimer)
        .field("explosionTime", &Asteroid::explosionTime)
        .staticField("asteroidCounter", &Asteroid::asteroidCounter)
        .field("asteroidNum", &Asteroid::asteroidNum)
        .op("Explosion", &Asteroid::Explosion);
}

} // namespace

void registerArmedHazardComponents(Registry& r) {
    registerRockets(r);
    registerMissiles(r);
    registerBombsAndSwings(r);
}

} // namespace updraft
