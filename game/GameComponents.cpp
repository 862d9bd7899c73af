#include "game/GameComponents.h"

#include "game/hazards/HazardComponents.h"
#include "game/player/PlayerComponents.h"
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
}

} // namespace updraft
