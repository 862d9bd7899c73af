#pragma once

#include "platform/world/Component.h"

namespace updraft {

class WorldObject;

// A trigger in the level that sends a side enemy one second after the balloon reaches it, showing a
// warning meanwhile.
class EnemyOnTrigger : public Component {
public:
    bool left = false;
    WorldObject* warning = nullptr;
    WorldObject* position = nullptr;
    int enemyNum = 0;
    bool released = false;

    void onCreated() override;
    void onActivated() override;
    void onFirstFrame() override;
    void onBeginTouch(WorldObject& other) override;

    void ReleaseEnemy();
};

} // namespace updraft
