#pragma once

#include "platform/core/Vec3.h"
#include "platform/world/Component.h"
#include "platform/world/SingleInstance.h"

#include <vector>

namespace updraft {

class WorldObject;

// The level's wall of cliffs: each pass starts at startPos with freshly drawn variants, slides down the
// screen, may send one side attack as it leaves and ends the scheduler's cycle once it has passed. The
// object is the scheduler's static obstacle, which the next static-obstacle cycle activates again.
class Cliffs : public Component, public SingleInstance<Cliffs> {
public:
    Vec3 startPos{};
    float speed = 1.2f;
    float offY = 32.0f;
    // Three sections of the wall, each with two variants.
    std::vector<WorldObject*> cliffs01;
    std::vector<WorldObject*> cliffs02;
    std::vector<WorldObject*> cliffs03;
    bool afterEnemy = false;
    bool cliffsAlive = false;
    bool releaseBossAfterCliffs = false;
    bool once = false;

    void onCreated() override;
    void onActivated() override;
    void onFirstFrame() override;
    void onFrame() override;
    void onDeactivated() override;
    void checkLoaded(std::vector<std::string>& problems) const override;

    void ResetCliffsAfterCollision();
    void ChooseCliffs();

private:
    void CheckSideAttack();
    void CheckPassed();
};

} // namespace updraft
