/*
 * Forwards each touch unfiltered; Thorns::ThornCollision checks the tags and counts the hits.
 */
#include "game/player/ThornsCollision.h"

#include "game/player/Thorns.h"

namespace updraft {

void ThornsCollision::onBeginTouch(WorldObject& other) {
    Thorns::instance->ThornCollision(other);
}

} // namespace updraft
