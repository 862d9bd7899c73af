#pragma once

#include "platform/world/Component.h"
#include "platform/world/LaunchEvent.h"

#include <string>
#include <vector>

namespace updraft {

class WorldObject;

// Part of a hazard that crosses the screen: it carries one rocket (pool kind 18) underneath and fires it
// while it passes the middle of the screen.
class RocketLauncher : public Component {
public:
    WorldObject* launcher = nullptr;
    int thisLauncherNum = 0;
    WorldObject* rocket = nullptr;
    bool launched = false;
    // Heard by every active rocket, with the number of the launcher that fires.
    static inline LaunchEvent<int> launchRocket;

    void checkLoaded(std::vector<std::string>& problems) const override;
    void onActivated() override;
    void onFrame() override;
    void onDeactivated() override;
};

} // namespace updraft
