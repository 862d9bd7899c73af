#pragma once

#include "platform/core/Vec3.h"
#include "platform/world/Component.h"

namespace updraft {

class WorldObject;

// The thorns item: drifts down the screen and, when the living balloon's collecting area or the
// companion's blast touches it, puts the ring of thorns around the balloon.
class Thorn : public Component {
public:
    WorldObject* rend = nullptr;
    WorldObject* rendGO = nullptr;
    Vec3 movement{0.0f, -1.0f, 0.0f};

    void onFirstFrame() override;
    void onFrame() override;
    void onBeginTouch(WorldObject& other) override;
    void onEndTouch(WorldObject& other) override;

private:
    void Collect();
    void BackToPool();
};

} // namespace updraft
