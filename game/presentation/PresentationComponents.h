#pragma once

namespace updraft {

class Registry;

// Registers the component classes of game/presentation with their fields and operations.
void registerPresentationComponents(Registry& registry);

} // namespace updraft
