#pragma once

#include <string>
#include <vector>

namespace updraft {

class World;

// What the armed hazards and bat caves of a loaded screen need from its pool: a rocket at kind 18 for a
// launcher, a missile at 16 for an alien base, a bomb at 17 for a bombing spaceship, and bats that return
// under 16 and 17 for the left and right caves. One message for each kind that does not hold it.
std::vector<std::string> poolKindProblems(World& world);

} // namespace updraft
