#pragma once

#include "platform/world/Component.h"

namespace updraft {

class WorldObject;

// On the tutorial's enemies: the first one that passes through the balloon, once per run of the app, slows
// the game and greets the player.
class HTP_EnemyCollision : public Component {
public:
    // Non-zero once the greeting was shown.
    static inline int justOnce = 0;

    void onBeginTouch(WorldObject& other) override;
};

} // namespace updraft
