/*
 * Greets the player on the first touch by an object tagged "Collector"; the static flag is shared,
 * so the other enemies then stay silent.
 */
#include "game/tutorial/HTP_EnemyCollision.h"

#include "game/run/GameManager.h"
#include "game/tutorial/InfoTextPopUp.h"
#include "platform/world/WorldObject.h"

namespace updraft {

void HTP_EnemyCollision::onBeginTouch(WorldObject& other) {
    if (!other.compareTag("Collector") || justOnce != 0) {
        return;
    }
    justOnce = 1;
    GameManager::instance->SlowMotion();
    InfoTextPopUp::instance->ShowPopUpText("Tutorial! Lucky You!", false);
}

} // namespace updraft
