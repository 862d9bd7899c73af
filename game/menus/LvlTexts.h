#pragma once

#include "platform/world/Component.h"
#include "platform/world/SingleInstance.h"

#include <string>
#include <vector>

namespace updraft {

class Animator;
class Text;

// The reward line of the browsed level in the level panel: what a run pays at that level.
class LvlTexts : public Component, public SingleInstance<LvlTexts> {
public:
    Animator* anim = nullptr;
    Text* text01 = nullptr;
    Text* text02 = nullptr;
    std::vector<std::string> currentRewards{
        "",
        "Double Score",
        "Double Score, Double Destruction Reward!",
        "Triple Score, Double Destruction Reward!,",
        "Triple Score, Double Destruction Reward!, Double Bossfight Reward!",
        "Triple Score, Triple Destruction Reward!, Double Bossfight Reward!",
    };

    void onCreated() override;
    void onActivated() override;
    void onFirstFrame() override;
    void checkLoaded(std::vector<std::string>& problems) const override;

    void ChangeTexts(int posNum);

private:
    void ClearTexts();
};

} // namespace updraft
