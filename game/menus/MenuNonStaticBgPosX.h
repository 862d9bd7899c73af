#pragma once

#include "platform/world/Component.h"

namespace updraft {

class WorldObject;

// Keeps a backdrop part level with another one sideways; its height stays its own.
class MenuNonStaticBgPosX : public Component {
public:
    WorldObject* staticPart = nullptr;

    void onFrame() override;
};

} // namespace updraft
