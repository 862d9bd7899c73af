#pragma once

namespace updraft {

class Registry;

// Registers the component classes of game/services with their fields and operations.
void registerServicesComponents(Registry& registry);

} // namespace updraft
