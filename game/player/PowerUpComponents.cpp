/*
 * Describes the shield and thorn power-ups to the registry: the items, the shield's bar, and the
 * thorns with their collision part. Each class is added with the names of the components it needs
 * and its bound members, if it has any.
 */
#include "game/player/PowerUpComponents.h"

#include "game/player/Shield.h"
#include "game/player/ShieldTimer.h"
#include "game/player/Thorn.h"
#include "game/player/Thorns.h"
#include "game/player/ThornsCollision.h"
#include "platform/data/Registry.h"
#include "platform/media/Animator.h"
#include "platform/media/Image.h"

namespace updraft {

namespace {

void registerShield(Registry& r) {
    // These six are the instances Shield uses without a null test while it is collected or
    // returned to the pool. AudioManager and HowToPlay are tested first, so they are not listed.
    r.add<Shield>("Shield")
        .needs("Pool")
        .needs("ItemSpawner")
        .needs("BalloonCollisions")
        .needs("GameManager")
        .needs("InfoTextPopUp")
        .needs("ShieldTimer")
        .field("rend", &Shield::rend)
        .field("shieldVfx", &Shield::shieldVfx)
        .field("movement", &Shield::movement);
}

void registerShieldTimer(Registry& r) {
    using S = ShieldTimer;
    // The timer needs no other component: Shield writes fill from outside, and both display
    // pointers may be null.
    r.add<S>("ShieldTimer")
        .field("timerImage", &S::timerImage)
        .field("timerGO", &S::timerGO)
        .field("countingDown", &S::countingDown)
        .field("fill", &S::fill)
        .field("currentCharge", &S::currentCharge)
        .op("StartCounting", &S::StartCounting)
        .op("StopCounting", &S::StopCounting);
}

void registerThorn(Registry& r) {
    // Thorn and Thorns are separate classes one letter apart; Thorn needs Thorns, but not the
    // reverse.
    r.add<Thorn>("Thorn")
        .needs("Pool")
        .needs("ItemSpawner")
        .needs("BalloonController")
        .needs("GameManager")
        .needs("InfoTextPopUp")
        .needs("Thorns")
        .field("rend", &Thorn::rend)
        .field("rendGO", &Thorn::rendGO)
        .field("movement", &Thorn::movement);
}

void registerThorns(Registry& r) {
    using T = Thorns;
    r.add<T>("Thorns")
        .needs("ItemSpawner")
        .needs("BalloonController")
        .needs("BalloonCollisions")
        .needs("GameManager")
        .needs("InfoTextPopUp")
        .field("anim", &T::anim)
        .field("allThorns", &T::allThorns)
        .field("collisionCounter", &T::collisionCounter)
        .field("endurance", &T::endurance)
        .field("uiCounterGO", &T::uiCounterGO)
        .field("uiCounter", &T::uiCounter)
        .field("thorns", &T::thorns)
        .op("ThornsOn", &T::ThornsOn)
        .op("ThornsOff", &T::ThornsOff)
        .op("ThornsOffPlus", &T::ThornsOffPlus)
        .op("SetEndurance", &T::SetEndurance);
}

} // namespace

void registerPowerUpComponents(Registry& registry) {
    registerShield(registry);
    registerShieldTimer(registry);
    registerThorn(registry);
    registerThorns(registry);
    // ThornsCollision binds no fields or operations, so it is registered here without a helper.
    registry.add<ThornsCollision>("ThornsCollision").needs("Thorns");
}

} // namespace updraft
