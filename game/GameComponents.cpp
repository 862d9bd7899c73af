#include "game/GameComponents.h"

#include "platform/data/Registry.h"

namespace updraft {

void registerGameComponents(Registry& /*registry*/) {}

} // namespace updraft
