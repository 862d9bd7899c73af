#pragma once

namespace updraft {

class Registry;

// The main menu, the level selection, the style shop and the upgrades.
void registerMenusComponents(Registry& registry);

} // namespace updraft
