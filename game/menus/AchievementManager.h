#pragma once

#include "platform/world/Component.h"
#include "platform/world/SingleInstance.h"

namespace updraft {

// Raises the achievement counters of the saved progress as the screen's events happen. Every screen
// that counts events carries one.
class AchievementManager : public Component, public SingleInstance<AchievementManager> {
public:
    void onCreated() override;
    void onFirstFrame() override;

    void SetAchievement(int achievementID);
};

// Counts an achievement step through the screen's manager, which every class that counts needs.
void countAchievement(int achievementID);

} // namespace updraft
