#pragma once

namespace updraft {

class Registry;

// Registers the balloon's faces and the backdrop's components of game/player with their fields and
// operations.
void registerLookComponents(Registry& registry);

} // namespace updraft
