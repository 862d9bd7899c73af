/*
 * Gathers the registrations of the game's separate areas into one call. Each area's function
 * receives the same registry, so everything they add ends up in one place. A new area's components
 * are not registered through this call until its function is added to the list.
 */
#include "game/GameComponents.h"

#include "game/boss/ArmedHazardComponents.h"
#include "game/boss/BossComponents.h"
#include "game/hazards/CollectComponents.h"
#include "game/hazards/HazardComponents.h"
#include "game/hazards/ItemComponents.h"
#include "game/hazards/TerrainComponents.h"
#include "game/menus/AchievementComponents.h"
#include "game/menus/MenusComponents.h"
#include "game/menus/WidgetComponents.h"
#include "game/player/LookComponents.h"
#include "game/player/PlayerComponents.h"
#include "game/player/PowerUpComponents.h"
#include "game/presentation/PresentationComponents.h"
#include "game/run/RunComponents.h"
#include "game/services/ServicesComponents.h"
#include "game/tutorial/TutorialComponents.h"

namespace updraft {

void registerGameComponents(Registry& registry) {
    registerRunComponents(registry);
    registerPlayerComponents(registry);
    registerPresentationComponents(registry);
    registerTutorialComponents(registry);
    registerHazardComponents(registry);
    registerServicesComponents(registry);
    registerItemComponents(registry);
    registerCollectComponents(registry);
    registerPowerUpComponents(registry);
    registerTerrainComponents(registry);
    registerMenusComponents(registry);
    registerBossComponents(registry);
    registerAchievementComponents(registry);
    registerWidgetComponents(registry);
    registerLookComponents(registry);
    // Separate from registerBossComponents above: this one adds the rockets, missiles, bombs and
    // asteroids that share the game/boss folder.
    registerArmedHazardComponents(registry);
}

} // namespace updraft
