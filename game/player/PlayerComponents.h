#pragma once

namespace updraft {

class Registry;

// Registers the component classes of game/player with their fields and operations.
void registerPlayerComponents(Registry& registry);

} // namespace updraft
