#pragma once

#include "platform/world/Component.h"

#include <string>
#include <vector>

namespace updraft {

class WorldObject;

// One backdrop layer that slides down without end, one tile height at a time, so that the balloon seems to
// climb; on a level screen the far layer also shifts sideways against the balloon for depth.
class BgRepeat : public Component {
public:
    // The holder whose vertical scale multiplies the tile height.
    WorldObject* scene = nullptr;
    WorldObject* balloon = nullptr;
    float spriteHeight = 16.0f;
    // Scroll speed in units per second.
    float multiplier = 0.0f;
    bool backBg = false;
    bool menu = false;
    bool achievements = false;

    void onFirstFrame() override;
    void onFrame() override;
    void checkLoaded(std::vector<std::string>& problems) const override;

private:
    void Scroll();
    void Shift();
};

} // namespace updraft
