#pragma once

#include "platform/world/Component.h"

#include <string>
#include <vector>

namespace updraft {

class WorldObject;

// Swings a part of a hazard back and forth between two angles, about a second each way.
class Rotator : public Component {
public:
    WorldObject* rotObject = nullptr;
    bool randomRotation = false;
    float angle = 15.0f;
    bool left = false;
    float lerp1 = 0.0f;
    float lerp2 = 0.0f;
    float leftRot = 0.0f;
    float rightRot = 0.0f;

    void checkLoaded(std::vector<std::string>& problems) const override;
    void onFirstFrame() override;
    void onFrame() override;
};

} // namespace updraft
