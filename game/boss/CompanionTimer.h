#pragma once

#include "platform/world/Component.h"

#include <string>
#include <vector>

namespace updraft {

class Image;
class WorldObject;

// The gauge that fills while the companion recharges; hidden while it stands by.
class CompanionTimer : public Component {
public:
    Image* timerImage = nullptr;
    WorldObject* timerGO = nullptr;

    bool charge = false;
    // Seconds for a full gauge.
    float fill = 0.0f;
    float currentCharge = 0.0f;
    bool companionUnlocked = false;
    std::vector<float> recoverTimes{60, 55, 50, 45, 40, 30, 25, 20, 15};

    void onFirstFrame() override;
    void onFrame() override;
    void checkLoaded(std::vector<std::string>& problems) const override;

private:
    void StartCharging();
    void StopCharging();
};

} // namespace updraft
