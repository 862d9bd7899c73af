#pragma once

namespace updraft {

class Registry;

// Registers the power-up component classes of game/player with their fields and operations.
void registerPowerUpComponents(Registry& registry);

} // namespace updraft
