/*
 * Plays the counter's Collect animation when an object tagged Coin touches it; touches by objects
 * with other tags are ignored.
 */
#include "game/hazards/UIGemGame.h"

#include "platform/media/Animator.h"
#include "platform/world/WorldObject.h"

namespace updraft {

void UIGemGame::checkLoaded(std::vector<std::string>& problems) const {
    if (anim == nullptr) {
        problems.push_back("anim is required");
    }
}

void UIGemGame::onBeginTouch(WorldObject& other) {
    if (other.compareTag("Coin") && anim != nullptr) {
        anim->Play("Collect");
    }
}

} // namespace updraft
