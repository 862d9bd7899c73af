/*
 * Describes the balloon's face, the scrolling backdrop and the size scaler to the registry. Each
 * class is added under a string name, and its fields and operations are bound to that name by
 * member pointers.
 */
#include "game/player/LookComponents.h"

#include "game/player/BgRepeat.h"
#include "game/player/Face.h"
#include "game/player/SizeScaler.h"
#include "platform/data/Registry.h"

namespace updraft {

namespace {

void registerFace(Registry& r) {
    using F = Face;
    // The needs match the singletons Face uses without a null test: Pool in TurnOffPremium, and
    // BalloonCollisions and Thorns when a danger touches the player's balloon. The private
    // chosenStyle_ and confidentFrame_ stay unregistered.
    r.add<F>("Face")
        .needs("Pool")
        .needs("BalloonCollisions")
        .needs("Thorns")
        .field("faces", &F::faces)
        .field("faces01", &F::faces01)
        .field("faces02", &F::faces02)
        .field("faces03", &F::faces03)
        .field("faces04", &F::faces04)
        .field("faces05", &F::faces05)
        .field("faces06", &F::faces06)
        .field("faces07", &F::faces07)
        .field("faces08", &F::faces08)
        .field("faces09", &F::faces09)
        .field("faces10", &F::faces10)
        .field("premium", &F::premium)
        .field("premiumFace", &F::premiumFace)
        .field("anotherTrFaces", &F::anotherTrFaces)
        .field("anotherFaceNumber", &F::anotherFaceNumber)
        .op("SetFace", &F::SetFace)
        .op("ResetFace", &F::ResetFace)
        .op("TurnOffPremium", &F::TurnOffPremium)
        .op("ChooseFace", &F::ChooseFace)
        .op("ChooseFaceOtherBalloons", &F::ChooseFaceOtherBalloons);
}

void registerBackdrop(Registry& r) {
    // BgRepeat names no needs because it tests BalloonController's instance for null before
    // reading it, so a menu can scroll the layer without a balloon.
    r.add<BgRepeat>("BgRepeat")
        .field("scene", &BgRepeat::scene)
        .field("balloon", &BgRepeat::balloon)
        .field("spriteHeight", &BgRepeat::spriteHeight)
        .field("multiplier", &BgRepeat::multiplier)
        .field("backBg", &BgRepeat::backBg)
        .field("menu", &BgRepeat::menu)
        .field("achievements", &BgRepeat::achievements);
    r.add<SizeScaler>("SizeScaler")
        .field("showRender", &SizeScaler::showRender)
        .field("xEvenY", &SizeScaler::xEvenY)
        .op("Resize", &SizeScaler::Resize);
}

} // namespace

void registerLookComponents(Registry& registry) {
    registerFace(registry);
    registerBackdrop(registry);
}

} // namespace updraft
