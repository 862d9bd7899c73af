/*
 * Ties string names to the C++ members of the boss fight's classes and of the balloon's companion.
 * registerBossComponents passes one Registry through local helpers, which open a builder per class
 * with add and then chain needs, field and op calls on it. Fields and operations are given as
 * pointers to members, so removing or renaming a member stops the build, while the string beside
 * it is plain text that the compiler can't compare. No component is created or changed here.
 */
#include "game/boss/BossComponents.h"

#include "game/boss/Boss.h"
#include "game/boss/BossFace.h"
#include "game/boss/Companion.h"
#include "game/boss/CompanionTimer.h"
#include "game/boss/MechanicalArms.h"
#include "game/boss/Projectile.h"
#include "platform/data/Registry.h"
#include "platform/media/Animator.h"
#include "platform/media/Image.h"
#include "platform/media/ParticleEffect.h"
#include "platform/media/Sprite.h"

namespace updraft {

namespace {

// Takes the builder by reference, so these entries join the class entry that registerBoss opened.
// The object pointers listed here start as null in Boss and the vectors as empty, while speed,
// bossfightTimer and startTimer start at 2.5, 45 and 3.
void registerBossData(ClassBuilder<Boss>& c) {
    c.field("topPos", &Boss::topPos)
        .field("leftPos", &Boss::leftPos)
        .field("speed", &Boss::speed)
        .field("mainThorn", &Boss::mainThorn)
        .field("thorns", &Boss::thorns)
        .field("guns", &Boss::guns)
        .field("star", &Boss::star)
        .field("bossfightTimer", &Boss::bossfightTimer)
        .field("bossTimeBar", &Boss::bossTimeBar)
        .field("bossTimeBarGO", &Boss::bossTimeBarGO)
        .field("bossVfx", &Boss::bossVfx)
        .field("hurtColor", &Boss::hurtColor)
        .field("startTimer", &Boss::startTimer);
}

// Covers the public members from difficulty onward. Nothing derives this list from the class, so a
// new state member has to be added by hand. activatedBefore_ is private to Boss, so no pointer to
// it can be formed here and it stays out of the registry.
void registerBossState(ClassBuilder<Boss>& c) {
    // The strings repeat the members' own spelling, including behaviousZero and atacking.
    // Correcting only a string still compiles, but changes the name under which the field is
    // registered.
    c.field("difficulty", &Boss::difficulty)
        .field("hurtAmount", &Boss::hurtAmount)
        .field("verticalFreedom", &Boss::verticalFreedom)
        .field("storedTime", &Boss::storedTime)
        .field("startBarColor", &Boss::startBarColor)
        .field("firstShow", &Boss::firstShow)
        .field("behaviourList", &Boss::behaviourList)
        .field("behaviourNum", &Boss::behaviourNum)
        .field("behaviousZero", &Boss::behaviousZero)
        .field("positionList", &Boss::positionList)
        .field("posNum", &Boss::posNum)
        .field("ranPos", &Boss::ranPos)
        .field("distanceFromTop", &Boss::distanceFromTop)
        .field("atacking", &Boss::atacking)
        .field("phase", &Boss::phase)
        .field("projCounter", &Boss::projCounter)
        .field("phaseTimer", &Boss::phaseTimer)
        .field("shootRateTimer", &Boss::shootRateTimer)
        .field("lerp", &Boss::lerp)
        .field("canRotate", &Boss::canRotate)
        .field("bossRecover", &Boss::bossRecover)
        .field("defeated", &Boss::defeated)
        .field("hurtNotif", &Boss::hurtNotif)
        .field("changeColor", &Boss::changeColor)
        .field("hurtBarTimer", &Boss::hurtBarTimer)
        .field("lerpColor1", &Boss::lerpColor1)
        .field("lerpColor2", &Boss::lerpColor2);
}

void registerBoss(Registry& r) {
    // The builder needs a name of its own, because the two helpers below take a non-const
    // reference, which a temporary can't bind to.
    auto c = r.add<Boss>("Boss");
    c.needs("Pool")
        .needs("ItemSpawner")
        .needs("ObstacleSpawner")
        .needs("DifficultyController")
        .needs("ScoreManager")
        .needs("BalloonController")
        .needs("BalloonCollisions")
        .needs("InfoTextPopUp");
    registerBossData(c);
    registerBossState(c);
    // These are the public methods that take no argument and return nothing. The frame and touch
    // overrides are left out, and private steps such as Fire or MoveTo could not be named from
    // here.
    c.op("GetHit", &Boss::GetHit)
        .op("SetBossDifficulty", &Boss::SetBossDifficulty)
        .op("ChooseAtk", &Boss::ChooseAtk)
        .op("BehaviourNumGenerator", &Boss::BehaviourNumGenerator)
        .op("FirstAtk", &Boss::FirstAtk)
        .op("SecondAtk", &Boss::SecondAtk)
        .op("ThirdAtk", &Boss::ThirdAtk)
        .op("ThornsRotation", &Boss::ThornsRotation)
        .op("AfterNonDeadlyHit", &Boss::AfterNonDeadlyHit)
        .op("DefeatedByTime", &Boss::DefeatedByTime)
        .op("OutOfView", &Boss::OutOfView)
        .op("WaitingForBalloonRecover", &Boss::WaitingForBalloonRecover);
}

void registerArms(Registry& r) {
    using M = MechanicalArms;
    // No needs entry stands here: the arms follow the boss through their own boss field, which
    // their checkLoaded requires, and use no other component's single instance. Set-up data and
    // running state share one chain; the lerp values are the state that ResetLerps zeroes.
    r.add<M>("MechanicalArms")
        .field("boss", &M::boss)
        .field("positions", &M::positions)
        .field("piecesL", &M::piecesL)
        .field("piecesR", &M::piecesR)
        .field("guns", &M::guns)
        .field("clampDistance", &M::clampDistance)
        .field("on", &M::on)
        .field("armsPosNum", &M::armsPosNum)
        .field("lerp1", &M::lerp1)
        .field("lerp2", &M::lerp2)
        .field("lerpLR", &M::lerpLR)
        .field("lerp3", &M::lerp3)
        .field("lerpGuns", &M::lerpGuns)
        .op("SetHands", &M::SetHands)
        .op("HideHands", &M::HideHands)
        .op("ResetLerps", &M::ResetLerps)
        .op("ChooseHand", &M::ChooseHand)
        .op("ShowGuns", &M::ShowGuns)
        .op("Chain", &M::Chain);
}

void registerFaceAndShots(Registry& r) {
    // The face works from its own object's position and its own sprites, so it names no other
    // component. ChangeBossFace and SetFace each take an int, unlike the boss's operations, so op
    // has to accept differing signatures.
    r.add<BossFace>("BossFace")
        .field("rend", &BossFace::rend)
        .field("face01", &BossFace::face01)
        .field("face02", &BossFace::face02)
        .field("face03", &BossFace::face03)
        .field("currentFace", &BossFace::currentFace)
        .field("lookNum", &BossFace::lookNum)
        .field("oldLook", &BossFace::oldLook)
        .field("oldFace", &BossFace::oldFace)
        .op("SetFace", &BossFace::SetFace)
        .op("ChangeBossFace", &BossFace::ChangeBossFace);
    r.add<Projectile>("Projectile")
        .needs("Pool")
        .field("speed", &Projectile::speed)
        .field("movement", &Projectile::movement);
}

void registerCompanion(Registry& r) {
    using C = Companion;
    // The needs entries match the single instances that Companion uses without a null test.
    // AudioManager is missing from them because Explosion tests it first and goes on without
    // sound. Code that starts to use another instance unchecked should add its name here.
    r.add<C>("Companion")
        .needs("BalloonController")
        .needs("BalloonCollisions")
        .needs("GameManager")
        .needs("Face")
        .field("balloon", &C::balloon)
        .field("horPos", &C::horPos)
        .field("hidePosition", &C::hidePosition)
        .field("rend", &C::rend)
        .field("tail", &C::tail)
        .field("radius", &C::radius)
        .field("blowRadiusGO", &C::blowRadiusGO)
        .field("Vfx01Tail", &C::Vfx01Tail)
        .field("Vfx02", &C::Vfx02)
        .field("Vfx03", &C::Vfx03)
        .field("hide", &C::hide)
        .field("posNum", &C::posNum)
        .field("standBy", &C::standBy)
        .field("corrOnce", &C::corrOnce)
        .field("velocity", &C::velocity)
        .field("recoverTime", &C::recoverTime)
        .field("recoverTimer", &C::recoverTimer)
        .field("recoverTimes", &C::recoverTimes)
        .op("Atack", &C::Atack)
        .op("ChangePosition", &C::ChangePosition)
        .op("Recover", &C::Recover);
    using T = CompanionTimer;
    // Companion is not listed as a need, since the timer reads a missing companion as one standing
    // by. This recoverTimes is a separate table from the companion's own; the gauge keeps pace
    // with the recharge only while both hold the same seconds for a level.
    r.add<T>("CompanionTimer")
        .needs("BalloonController")
        .field("timerImage", &T::timerImage)
        .field("timerGO", &T::timerGO)
        .field("charge", &T::charge)
        .field("fill", &T::fill)
        .field("currentCharge", &T::currentCharge)
        .field("companionUnlocked", &T::companionUnlocked)
        .field("recoverTimes", &T::recoverTimes);
}

} // namespace

// The helpers sit in an unnamed namespace, so this is the one way in from other files. They share
// nothing but the registry.
void registerBossComponents(Registry& r) {
    registerBoss(r);
    registerArms(r);
    registerFaceAndShots(r);
    registerCompanion(r);
}

} // namespace updraft
