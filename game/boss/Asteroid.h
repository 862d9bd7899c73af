#pragma once

#include "platform/world/Component.h"

#include <string>
#include <vector>

namespace updraft {

class Animator;
class EnemyPhysics;
class SoundSource;

// A top enemy that, after a random delay, stops and explodes; of asteroids flying together every
// second one flies on.
class Asteroid : public Component {
public:
    Animator* anim = nullptr;
    EnemyPhysics* enemyPhysics = nullptr;
    SoundSource* asteroidSfx = nullptr;
    float explosionTimer = 0.0f;
    float explosionTime = 0.0f;
    static inline int asteroidCounter = 0;
    int asteroidNum = 0;

    ~Asteroid() override;
    void checkLoaded(std::vector<std::string>& problems) const override;
    void onActivated() override;
    void onDeactivated() override;
    void onFrame() override;

    void Explosion();

private:
    void countOut();

    bool counted_ = false;
};

} // namespace updraft
