#pragma once

#include "platform/core/Color.h"
#include "platform/world/Component.h"
#include "platform/world/Routine.h"

#include <string>
#include <vector>

namespace updraft {

class Sprite;
class WorldObject;

// A cave on a cliff variant: the balloon's approach makes it glow, then it lets out one or two bats and
// asks the scheduler for a top enemy. It is ready again each time it is activated.
class BatCave : public Component {
public:
    // Where the bats come out, index 0 .. 2.
    std::vector<WorldObject*> positions;
    bool left = false;
    int topEnemyNum = 0;
    Sprite* glowRend = nullptr;
    Color glowColor{};
    int enemyNum = 17;
    bool glowing = false;
    float lerp1 = 0.0f;
    float lerp2 = 0.0f;
    float myTransparency = 0.0f;
    bool released = false;
    float myWait = 0.6f;

    void onActivated() override;
    void onFirstFrame() override;
    void onFrame() override;
    void onBeginTouch(WorldObject& other) override;
    void checkLoaded(std::vector<std::string>& problems) const override;

    Routine ReleaseBatsCorr();

private:
    void Rise();
    void Fall();
    void ShowGlow();
};

} // namespace updraft
