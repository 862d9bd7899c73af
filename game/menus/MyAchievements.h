#pragma once

#include "platform/world/Component.h"
#include "platform/world/SingleInstance.h"

#include <string>
#include <vector>

namespace updraft {

class Animator;
class Button;
class Text;

// The achievements list: each entry's progress, its reward to claim, or "Claimed". Claimed diamonds wait
// in "DoubleGems" for the menu's payout. The back key returns to the menu.
class MyAchievements : public Component, public SingleInstance<MyAchievements> {
public:
    // Text size of an entry once claimed, smaller than its progress or reward.
    static constexpr float kClaimedTextSize = 34.0f;

    std::vector<Button*> buttons;
    std::vector<Text*> texts;
    std::vector<Animator*> anims;
    std::vector<int> goals;
    std::vector<int> rewards;
    int currentCount = 0;

    void onCreated() override;
    void onFirstFrame() override;
    void onFrame() override;
    void checkLoaded(std::vector<std::string>& problems) const override;

    void ClaimReward(int btnNum);
    void AchievementRefresh();

private:
    void ShowEntry(int i);
};

} // namespace updraft
