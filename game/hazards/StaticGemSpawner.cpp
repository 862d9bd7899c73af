/*
 * Places one pooled diamond for each height in verPos whenever the spawner is activated. Normally
 * height i goes with horizontal place i; in a cave all heights share the middle place.
 */
#include "game/hazards/StaticGemSpawner.h"

#include "game/hazards/Pool.h"
#include "game/hazards/PoolKinds.h"
#include "platform/world/WorldObject.h"

namespace updraft {

namespace {

// A cave is one column down the middle place.
constexpr size_t kCaveColumn = 1;

} // namespace

// A cave needs two places whatever the number of heights, since index 1 must exist. Otherwise five
// heights with three places are reported as needing 5 and having 3.
void StaticGemSpawner::checkLoaded(std::vector<std::string>& problems) const {
    const size_t needed = cave ? kCaveColumn + 1 : verPos.size();
    if (horPos.size() < needed) {
        problems.push_back("horPos needs " + std::to_string(needed) + " places for this formation, has " +
                           std::to_string(horPos.size()));
    }
}

void StaticGemSpawner::onActivated() {
    if (Pool::instance == nullptr) {
        return;
    }
    const float baseY = object().position().y;
    for (size_t i = 0; i < verPos.size(); ++i) {
        const WorldObject* column = columnOf(i);
        // A height without a place is skipped, and the rest of the formation is still laid out.
        if (column != nullptr) {
            Pool::instance->SpawnPooledObject(PoolKinds::StaticGem,
                                              Vec3{column->position().x, baseY + verPos[i], 0.0f});
        }
    }
}

const WorldObject* StaticGemSpawner::columnOf(size_t i) const {
    const size_t index = cave ? kCaveColumn : i;
    return index < horPos.size() ? horPos[index] : nullptr;
}

} // namespace updraft
