#pragma once

#include "platform/world/Component.h"

namespace updraft {

// A diamond of a menu video flying into the menu's total: up to the bend of its path, then to the
// counter, where it adds itself to "Coins" and goes. The diamonds a video earned that have not landed
// yet are owed, and the menu pays them at once when it is left, so a watched video always pays in full.
class GemAds : public Component {
public:
    bool middlePos = false;

    void onFirstFrame() override;
    void onFrame() override;

    // Diamonds earned by a video, to come in as flying diamonds.
    static void Owe(int diamonds);
    // The menu is going: what has not landed goes into "Coins" at once.
    static void PayOwed();
    static int owed() { return owed_; }

private:
    void Land();

    static inline int owed_ = 0;
};

} // namespace updraft
