/*
 * Each frame this copies staticPart's x onto its own object, keeping y and z; without a staticPart
 * nothing moves.
 */
#include "game/menus/MenuNonStaticBgPosX.h"

#include "platform/world/WorldObject.h"

namespace updraft {

void MenuNonStaticBgPosX::onFrame() {
    if (staticPart == nullptr) {
        return;
    }
    Vec3 p = object().position();
    p.x = staticPart->position().x;
    object().setPosition(p);
}

} // namespace updraft
