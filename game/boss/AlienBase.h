#pragma once

#include "platform/world/Component.h"
#include "platform/world/LaunchEvent.h"

#include <string>
#include <vector>

namespace updraft {

class WorldObject;

// Part of a hazard that passes the balloon: it holds one missile (pool kind 16) in its silo and fires it
// when the balloon enters its trigger area.
class AlienBase : public Component {
public:
    int baseNum = 0;
    WorldObject* silo = nullptr;
    WorldObject* missile = nullptr;
    bool released = false;
    // Heard by every active missile, with the balloon to aim at and the number of the base that fires.
    static inline LaunchEvent<WorldObject*, int> launch;

    void checkLoaded(std::vector<std::string>& problems) const override;
    void onActivated() override;
    void onBeginTouch(WorldObject& other) override;
    void onDeactivated() override;

private:
    void LetGoOfMissiles();
};

} // namespace updraft
