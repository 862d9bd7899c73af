#pragma once

namespace updraft {

class Registry;

// Registers the component classes of game/boss with their fields and operations.
void registerBossComponents(Registry& registry);

} // namespace updraft
