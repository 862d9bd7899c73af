#include "game/GameComponents.h"

#include "game/player/PlayerComponents.h"
#include "game/presentation/PresentationComponents.h"
#include "game/run/RunComponents.h"
#include "game/tutorial/TutorialComponents.h"

namespace updraft {

void registerGameComponents(Registry& registry) {
    registerRunComponents(registry);
    registerPlayerComponents(registry);
    registerPresentationComponents(registry);
    registerTutorialComponents(registry);
}

} // namespace updraft
