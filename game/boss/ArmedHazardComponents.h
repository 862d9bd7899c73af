#pragma once

namespace updraft {

class Registry;

// Registers the armed hazards of game/boss with their fields and operations.
void registerArmedHazardComponents(Registry& registry);

} // namespace updraft
