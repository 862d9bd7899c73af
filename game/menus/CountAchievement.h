#pragma once

namespace updraft {

// Adds one to an achievement's counter through the screen's achievement manager; a screen without one
// counts nothing.
void countAchievement(int achievementIndex);

} // namespace updraft
