#pragma once

#include "platform/core/Vec3.h"
#include "platform/world/Component.h"
#include "platform/world/FirstActiveCounter.h"

#include <array>

namespace updraft {

// A spaceship that drops a bomb (pool kind 17) each time it passes one of three heights, in order.
class SpaceshipBombSpawner : public Component {
public:
    static inline int bombSpawnerCount = 0;
    int bombSpawnerNum = 0;
    std::array<Vec3, 3> positions{};
    int bombCount = 0;

    void onActivated() override;
    void onDeactivated() override;
    void onFrame() override;

private:
    FirstActiveCounter counter_{bombSpawnerCount};
};

} // namespace updraft
