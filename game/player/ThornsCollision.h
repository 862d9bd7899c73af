#pragma once

#include "platform/world/Component.h"

namespace updraft {

class WorldObject;

// Sits on the thorns ring's trigger area and hands every contact to the ring.
class ThornsCollision : public Component {
public:
    void onBeginTouch(WorldObject& other) override;
};

} // namespace updraft
