#pragma once

#include "platform/world/Component.h"
#include "platform/world/SingleInstance.h"

#include <vector>

namespace updraft {

class Animator;
class ParticleEffect;

// What is left of the balloon when it is destroyed: a flash, the envelope bursting into pieces that
// fall and fade, the basket dropping, and a big fire-and-smoke burst. Every part is made with the level
// and only shown and hidden; its animation ("Burst", back to "Hidden") runs on game time, so the slow
// motion of a destruction stretches it out.
class BalloonWreck : public Component, public SingleInstance<BalloonWreck> {
public:
    Animator* anim = nullptr;
    std::vector<ParticleEffect*> effects;

    void onCreated() override;
    void checkLoaded(std::vector<std::string>& problems) const override;

    void Burst();
    void Hide();
};

} // namespace updraft
