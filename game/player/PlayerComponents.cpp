/*
 * Describes the balloon's controller, swipe input, collisions and wreck to the registry. Each
 * helper adds one class under a string name, chains the names of the components it needs, and
 * binds fields and operations through member pointers. The entry point runs the helpers one after
 * another on the same registry, which is the only state they share.
 */
#include "game/player/PlayerComponents.h"

#include "game/player/BalloonCollisions.h"
#include "game/player/BalloonController.h"
#include "game/player/BalloonWreck.h"
#include "game/player/DragControl.h"
#include "platform/data/Registry.h"
#include "platform/media/Animator.h"
#include "platform/media/Button.h"
#include "platform/media/Camera.h"
#include "platform/media/ParticleEffect.h"
#include "platform/media/SoundSource.h"
#include "platform/media/Sprite.h"
#include "platform/physics/CapsuleArea.h"

namespace updraft {

namespace {

void registerBalloonController(Registry& r) {
    using B = BalloonController;
    // The registry receives a string beside each pointer, so renaming a C++ member leaves its
    // registered name unchanged until the string is edited too. Some of these members are also
    // used directly from C++: BgRepeat reads balloonAlive, and DragControl sets clearParticlesOnce
    // and calls the four movement operations.
    r.add<B>("BalloonController")
        .field("balloonAlive", &B::balloonAlive)
        .field("engineLvl", &B::engineLvl)
        .field("top", &B::top)
        .field("bottom", &B::bottom)
        .field("gravity", &B::gravity)
        .field("horPos", &B::horPos)
        .field("posNum", &B::posNum)
        .field("horSpeed", &B::horSpeed)
        .field("verSpeed", &B::verSpeed)
        .field("boost", &B::boost)
        .field("boostUp", &B::boostUp)
        .field("boostTimer", &B::boostTimer)
        .field("boostTime", &B::boostTime)
        .field("horSpeedArray", &B::horSpeedArray)
        .field("verSpeedArray", &B::verSpeedArray)
        .field("boostTimeArray", &B::boostTimeArray)
        .field("oneTime", &B::oneTime)
        .field("resetRotation", &B::resetRotation)
        .field("lerpRot", &B::lerpRot)
        .field("oldRotZ", &B::oldRotZ)
        .field("leftRot", &B::leftRot)
        .field("rightRot", &B::rightRot)
        .field("sideEnginesGO", &B::sideEnginesGO)
        .field("mainEngines", &B::mainEngines)
        .field("sideEngines", &B::sideEngines)
        .field("engineSfxVer", &B::engineSfxVer)
        .field("engineSfxHor", &B::engineSfxHor)
        .field("engineDouble", &B::engineDouble)
        .field("oneTimeReset", &B::oneTimeReset)
        .field("clearParticlesOnce", &B::clearParticlesOnce)
        .field("startTimer", &B::startTimer)
        .field("resetTimer", &B::resetTimer)
        .op("Left", &B::Left)
        .op("Right", &B::Right)
        .op("MoveUp", &B::MoveUp)
        .op("MoveDown", &B::MoveDown)
        .op("SetPerformance", &B::SetPerformance)
        .op("ResetStartTimer", &B::ResetStartTimer)
        .op("MainEngineSwitch", &B::MainEngineSwitch)
        .op("SideEngineSwitch", &B::SideEngineSwitch)
        .op("SideDoubleEngineSwitch", &B::SideDoubleEngineSwitch)
        .op("SwitchParticleSimSpaceWorldOn", &B::SwitchParticleSimSpaceWorldOn)
        .op("Rotation", &B::Rotation);
}

void registerDragControl(Registry& r) {
    using D = DragControl;
    // BalloonController is needed because a judged swipe calls its instance without a null test.
    // Companion is not listed, since noteTap tests for it and a level may hold none. m_cam may be
    // left null: onCreated then asks for the main camera, and pointerInWorld falls back to it. The
    // startTimer and ResetStartTimer here are entries separate from those of the same names under
    // BalloonController.
    r.add<D>("DragControl")
        .needs("BalloonController")
        .field("m_cam", &D::m_cam)
        .field("mousePos", &D::mousePos)
        .field("xDown", &D::xDown)
        .field("yDown", &D::yDown)
        .field("xUp", &D::xUp)
        .field("yUp", &D::yUp)
        .field("lastTap", &D::lastTap)
        .field("drag", &D::drag)
        .field("startTimer", &D::startTimer)
        .op("ResetStartTimer", &D::ResetStartTimer);
}

void registerBalloonCollisions(Registry& r) {
    using C = BalloonCollisions;
    // Face and Thorns name BalloonCollisions among their own needs, so these links form cycles;
    // creating one side strictly before the other cannot satisfy both. Outside the registry,
    // Shield calls ShieldActivating when the item is collected, and Face reads shield to choose
    // between the confident and the frightened face.
    r.add<C>("BalloonCollisions")
        .needs("Pool")
        .needs("ItemSpawner")
        .needs("ObstacleSpawner")
        .needs("BalloonController")
        .needs("GameManager")
        .needs("Thorns")
        .needs("BalloonWreck")
        .needs("Face")
        .needs("AdsInGameMenu")
        .field("rend", &C::rend)
        .field("balloon", &C::balloon)
        .field("m_collider", &C::m_collider)
        .field("collectorCollider", &C::collectorCollider)
        .field("firstTry", &C::firstTry)
        .field("pauseMenu", &C::pauseMenu)
        .field("backBtn", &C::backBtn)
        .field("shieldGo", &C::shieldGo)
        .field("shieldPieces", &C::shieldPieces)
        .field("shield", &C::shield)
        .field("two", &C::two)
        .field("anim", &C::anim)
        .field("invincible", &C::invincible)
        .field("invincTimer", &C::invincTimer)
        .field("howToPlay", &C::howToPlay)
        .op("ShieldActivating", &C::ShieldActivating)
        .op("Invincible", &C::Invincible)
        .op("Recover", &C::Recover)
        .op("Death", &C::Death);
}

} // namespace

void registerBalloonWreck(Registry& r) {
    // No needs are listed because the wreck works only through its own animator and effects.
    r.add<BalloonWreck>("BalloonWreck")
        .field("anim", &BalloonWreck::anim)
        .field("effects", &BalloonWreck::effects)
        .op("Burst", &BalloonWreck::Burst)
        .op("Hide", &BalloonWreck::Hide);
}

void registerPlayerComponents(Registry& registry) {
    // A need may name a class that is added later: BalloonCollisions lists BalloonWreck, which is
    // registered after it, and Face, which registerLookComponents adds.
    registerBalloonController(registry);
    registerDragControl(registry);
    registerBalloonCollisions(registry);
    registerBalloonWreck(registry);
}

} // namespace updraft
