#pragma once

namespace updraft {

class Registry;

// Registers the terrain component classes of game/hazards with their fields and operations.
void registerTerrainComponents(Registry& registry);

} // namespace updraft
