#pragma once

#include <cstdint>

namespace updraft {

class World;

// A replay hash of the world: what World::stateHash covers (names, activity, transforms, game time, the
// generator) and, for every component, its enabled flag and the value of each field registered for its
// class. Two runs that a player could tell apart differ here.
uint64_t replayHash(const World& world);

} // namespace updraft
