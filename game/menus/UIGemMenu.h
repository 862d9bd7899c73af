#pragma once

#include "platform/world/Component.h"
#include "platform/world/Routine.h"
#include "platform/world/SingleInstance.h"

namespace updraft {

class Text;

// Pays the diamonds waiting in "DoubleGems" into the menu's total: the total counts up in steps of ten,
// then the whole amount is stored at once.
class UIGemMenu : public Component, public SingleInstance<UIGemMenu> {
public:
    Text* text = nullptr;
    float countingSpeed = 0.0f;
    int g = 0;

    void onCreated() override;
    void onFirstFrame() override;
    void onDestroyed() override;

    Routine GemRew();

    // The delay between two count steps for a payout of f diamonds: the more, the faster.
    static float StepDelay(int f);
};

} // namespace updraft
