#pragma once

namespace updraft {

class Registry;

// Registers the achievement classes of game/menus with their fields and operations.
void registerAchievementComponents(Registry& registry);

} // namespace updraft
