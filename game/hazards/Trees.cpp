/*
 * Gives each tree picture a random sprite on activation, drawn separately, so neighbours may look
 * alike.
 */
#include "game/hazards/Trees.h"

#include "platform/core/Random.h"
#include "platform/media/Sprite.h"

namespace updraft {

void Trees::onActivated() {
    if (sprites.empty()) {
        return;
    }
    for (Sprite* rend : rends) {
        if (rend != nullptr) {
            // The index relies on the range leaving out its upper bound: three sprites give 0 to
            // 2.
            rend->sprite = sprites[static_cast<size_t>(Random::range(0, static_cast<int>(sprites.size())))];
        }
    }
}

} // namespace updraft
