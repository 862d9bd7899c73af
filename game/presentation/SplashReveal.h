#pragma once

#include "platform/core/Color.h"
#include "platform/world/Component.h"
#include "platform/world/Routine.h"

#include <string>
#include <vector>

namespace updraft {

class SoundSource;
class Sprite;
class WorldObject;

// The first screen: tints itself in the selected level's colours, reveals a word letter by letter with a
// sound, closes the cloud curtain and opens the menu, or the tutorial for a player who never started it.
// A tap skips ahead to the curtain.
class SplashReveal : public Component {
public:
    Sprite* rend = nullptr;
    std::vector<Sprite*> otherRends;
    // One tint per level theme, indexed by "Lvl"; [2] before the tutorial was ever started.
    std::vector<Color> colors;
    std::vector<WorldObject*> letters;
    std::vector<WorldObject*> anims;
    SoundSource* sfx = nullptr;
    // Seconds of game time between the stages of the reveal.
    float myWait = 1.0f;

    void onCreated() override;
    void onFirstFrame() override;
    void onFrame() override;
    void checkLoaded(std::vector<std::string>& problems) const override;

    void SetSplashColor();

    Routine Reveal();
    Routine CloseCurtain();

private:
    void Tint(Color color);

    RoutineHandle reveal_;
    bool closing_ = false;
};

} // namespace updraft
