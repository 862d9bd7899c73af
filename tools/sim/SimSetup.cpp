/*
 * Prepares the process for a run: it fills the global registry and the clip list, and picks SDL's
 * drivers through environment variables.
 */
#include "tools/sim/SimSetup.h"

#include "game/GameComponents.h"
#include "game/presentation/GameClips.h"
#include "platform/data/Registry.h"
#include "platform/media/AudioClips.h"
#include "platform/runtime/Runtime.h"

#include <cstdlib>

namespace updraft::sim {

void registerComponentsAndClips() {
    registerPlatformComponents(Registry::global());
    registerGameComponents(Registry::global());
    AudioClips::registerBuiltinClips();
    registerGameClips();
}

void useDummyDrivers() {
    // The last argument, 0, leaves a value that is already set, so a user can still choose a real
    // driver.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
}

} // namespace updraft::sim
