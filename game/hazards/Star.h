#pragma once

#include "platform/world/Component.h"

#include <string>
#include <vector>

namespace updraft {

class WorldObject;

// The level's star, shown when the boss is first beaten: it spins and pulses where it appeared, flies
// to the balloon after a short wait and banks itself on arrival. It is the one object a run destroys.
class Star : public Component {
public:
    WorldObject* starRend = nullptr;
    WorldObject* balloon = nullptr;
    float canCollect = 0.0f;
    bool scaleUp = false;
    float lerp01 = 0.0f;
    float lerp02 = 0.0f;

    void onFirstFrame() override;
    void onFrame() override;
    void checkLoaded(std::vector<std::string>& problems) const override;

    void Collect();

private:
    void FlyToBalloon();
    void Spin();
    void Pulse();
    void ShowUnlockPopUp(int lvlNum);
};

} // namespace updraft
