#pragma once

namespace updraft {

class Registry;

// Registers the component classes of game/tutorial with their fields and operations.
void registerTutorialComponents(Registry& registry);

} // namespace updraft
