#pragma once

#include "platform/world/Component.h"

namespace updraft {

class EnemyPhysics;
class WorldObject;

// The bomb an enemy carries: a second trigger area that hands the enemy's fate to its EnemyPhysics.
class EnemyBomb : public Component {
public:
    WorldObject* explPos = nullptr;
    EnemyPhysics* enemyPhysics = nullptr;

    void onBeginTouch(WorldObject& other) override;
};

} // namespace updraft
