#pragma once

#include "platform/world/Component.h"

#include <string>
#include <vector>

namespace updraft {

class Animator;
class WorldObject;

// The on-screen diamond counter: it pulses each time an arriving diamond reaches it.
class UIGemGame : public Component {
public:
    Animator* anim = nullptr;

    void onBeginTouch(WorldObject& other) override;
    void checkLoaded(std::vector<std::string>& problems) const override;
};

} // namespace updraft
