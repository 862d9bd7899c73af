/*
 * Describes the collectable components to the registry, tying string names to member pointers and
 * listing the classes a component needs. registerCollectComponents is the entry point and passes
 * the same registry to two helpers, one for the diamonds and their spawner, one for the star.
 */
#include "game/hazards/CollectComponents.h"

#include "game/hazards/Gem.h"
#include "game/hazards/GemPack.h"
#include "game/hazards/Star.h"
#include "game/hazards/StaticGemSpawner.h"
#include "game/hazards/UIGemGame.h"
#include "platform/data/Registry.h"
#include "platform/media/Animator.h"
#include "platform/media/Sprite.h"

namespace updraft {

namespace {

void registerDiamonds(Registry& r) {
    // Gem uses the Pool and ScoreManager instances without a null test, so both are named as
    // needs; AudioManager is left out because Gem checks it before playing a sound.
    r.add<Gem>("Gem")
        .needs("Pool")
        .needs("ScoreManager")
        .field("reward", &Gem::reward)
        .field("staticGem", &Gem::staticGem)
        .field("collect", &Gem::collect)
        .field("movement", &Gem::movement)
        .op("CollectGem", &Gem::CollectGem)
        .op("ResetGem", &Gem::ResetGem);
    // ScoreManager is not needed here because a pack counts no diamonds itself; it asks Pool to
    // spawn reward diamonds.
    r.add<GemPack>("GemPack")
        .needs("Pool")
        .field("rend", &GemPack::rend)
        .field("sprites", &GemPack::sprites)
        .field("movement", &GemPack::movement);
    r.add<StaticGemSpawner>("StaticGemSpawner")
        .needs("Pool")
        .field("verPos", &StaticGemSpawner::verPos)
        .field("horPos", &StaticGemSpawner::horPos)
        .field("cave", &StaticGemSpawner::cave);
    r.add<UIGemGame>("UIGemGame").field("anim", &UIGemGame::anim);
}

void registerStar(Registry& r) {
    r.add<Star>("Star")
        .needs("AchievementManager")
        .needs("Pool")
        .needs("ScoreManager")
        .needs("ItemSpawner")
        .needs("BalloonController")
        .needs("GameManager")
        .needs("InfoTextPopUp")
        .field("starRend", &Star::starRend)
        .field("balloon", &Star::balloon)
        .field("canCollect", &Star::canCollect)
        .field("scaleUp", &Star::scaleUp)
        .field("lerp01", &Star::lerp01)
        .field("lerp02", &Star::lerp02)
        .op("Collect", &Star::Collect);
}

} // namespace

void registerCollectComponents(Registry& registry) {
    registerDiamonds(registry);
    registerStar(registry);
}

} // namespace updraft
