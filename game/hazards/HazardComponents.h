#pragma once

namespace updraft {

class Registry;

// Registers the component classes of game/hazards with their fields and operations.
void registerHazardComponents(Registry& registry);

} // namespace updraft
