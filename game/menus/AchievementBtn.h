#pragma once

#include "game/menus/Achievements.h"
#include "platform/world/Component.h"
#include "platform/world/SingleInstance.h"

#include <vector>

namespace updraft {

class Text;
class WorldObject;

// The menu's achievements button: its badge shows how many achievements are reached and not yet
// claimed, and each of them is reported to the game-services platform.
class AchievementBtn : public Component, public SingleInstance<AchievementBtn> {
public:
    std::vector<int> goals{Achievements::kGoals.begin(), Achievements::kGoals.end()};
    Text* text = nullptr;
    WorldObject* textGO = nullptr;
    int achievedAchievements = 0;
    int currentCount = 0;

    void onCreated() override;
    void onActivated() override;
    void onFirstFrame() override;
    void checkLoaded(std::vector<std::string>& problems) const override;

    void LookingForAchievedAchievements();
};

} // namespace updraft
