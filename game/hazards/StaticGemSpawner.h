#pragma once

#include "platform/world/Component.h"

#include <string>
#include <vector>

namespace updraft {

class WorldObject;

// A fixed formation of diamonds laid out from the pool each time the spawner is activated; the
// diamonds then drift on their own.
class StaticGemSpawner : public Component {
public:
    std::vector<float> verPos;
    std::vector<WorldObject*> horPos;
    bool cave = false;

    void onActivated() override;
    void checkLoaded(std::vector<std::string>& problems) const override;

private:
    // The horizontal place of diamond i, or null when the level data has none for it.
    const WorldObject* columnOf(size_t i) const;
};

} // namespace updraft
