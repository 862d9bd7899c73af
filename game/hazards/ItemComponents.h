#pragma once

namespace updraft {

class Registry;

// Registers the item component classes of game/hazards with their fields and operations.
void registerItemComponents(Registry& registry);

} // namespace updraft
