#pragma once

#include "platform/world/Component.h"

namespace updraft {

class WorldObject;

// Flies a pooled enemy in a straight line at a speed from the difficulty ramp, pays its diamond reward
// when the blast or the thorns destroy it, and returns it to the pool under its kind.
class EnemyPhysics : public Component {
public:
    bool top = false;
    bool topOne = false;
    bool left = false;
    bool sideOne = false;
    int achievementNumber = 0;
    bool specialEnemy = false;
    int queueNum = 0;
    float speed = 0.0f;
    float myY = 0.6f;
    int killReward = 0;

    void onActivated() override;
    void onFirstFrame() override;
    void onFrame() override;
    void onBeginTouch(WorldObject& other) override;
    void onEndTouch(WorldObject& other) override;

    void SetSpeed();
    void Movement();
    void GemRewardForKill();
    void ResetEnemy();
    void myPool();

    // The pool kind this enemy is always given back under.
    int returnKind() const;

private:
    void backToPool(bool explosion);
};

} // namespace updraft
