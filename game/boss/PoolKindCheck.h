#pragma once

#include <string>
#include <vector>

namespace updraft {

class World;

// What the armed hazards and bat caves of a loaded screen need from its pool: a rocket at
// PoolKinds::Rocket for a launcher, a missile at PoolKinds::Missile for an alien base, a bomb at
// PoolKinds::SpaceshipBomb for a bombing spaceship, and bats that return under PoolKinds::LeftCaveBats and
// PoolKinds::RightCaveBats for the left and right caves. One message for each kind that does not hold it.
std::vector<std::string> poolKindProblems(World& world);

} // namespace updraft
