#pragma once

namespace updraft {

class Registry;

// Registers the collect component classes of game/hazards with their fields and operations.
void registerCollectComponents(Registry& registry);

} // namespace updraft
