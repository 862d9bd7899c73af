#pragma once

namespace updraft {

class Registry;

// Registers every game component class with its fields and operations.
void registerGameComponents(Registry& registry);

} // namespace updraft
