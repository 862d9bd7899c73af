#pragma once

namespace updraft {

class Registry;

// Registers the component classes of game/run with their fields and operations.
void registerRunComponents(Registry& registry);

} // namespace updraft
