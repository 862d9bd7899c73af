#pragma once

#include "platform/world/Component.h"
#include "platform/world/SingleInstance.h"

#include <vector>

namespace updraft {

class Text;
class WorldObject;

// The hidden developer panel of the menu: diamonds and unlocks for testing, wiping the saved progress,
// and choosing how many levels count as completed. It counts taps and acts only when the program was
// started as a developer; otherwise nothing of it shows.
class Testing : public Component, public SingleInstance<Testing> {
public:
    // Taps on the hidden target that open the panel.
    static constexpr int kTapsToOpen = 7;

    int lvl = 0;
    Text* lvlBtnText = nullptr;
    std::vector<WorldObject*> btns;
    int testingCount = 0;

    void onCreated() override;
    void onFirstFrame() override;

    void TurnOnTesting();
    void GemPlus();
    void GemZero();
    void Lvl();

private:
    void ShowLvl();
};

} // namespace updraft
