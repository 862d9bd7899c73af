#pragma once

#include "platform/core/Vec3.h"
#include "platform/world/Component.h"

namespace updraft {

class WorldObject;

// A diamond of the run: it drifts down until the collector or the blast takes it, then flies to the
// on-screen counter and is counted only when it arrives there.
class Gem : public Component {
public:
    bool reward = false;
    bool staticGem = false;
    bool collect = false;
    Vec3 movement{0.0f, -1.0f, 0.0f};

    void onFirstFrame() override;
    void onFrame() override;
    void onBeginTouch(WorldObject& other) override;
    void onEndTouch(WorldObject& other) override;

    void CollectGem();
    void ResetGem();

    // The pool kind this diamond is always given back under.
    int returnKind() const;

private:
    void FlyToCounter();
};

} // namespace updraft
