#pragma once

#include "platform/world/Component.h"
#include "platform/world/SingleInstance.h"

#include <string>
#include <vector>

namespace updraft {

class WorldObject;

// The achievements list's backdrop: the two layers of the stored level's colour theme.
class BgSelectorAchiev : public Component, public SingleInstance<BgSelectorAchiev> {
public:
    std::vector<WorldObject*> lvls01;
    std::vector<WorldObject*> lvls02;
    int posNum = 0;

    void onCreated() override;
    void onFirstFrame() override;
    void checkLoaded(std::vector<std::string>& problems) const override;
};

} // namespace updraft
