#pragma once

#include "platform/core/Vec3.h"
#include "platform/data/AssetRefs.h"
#include "platform/world/Component.h"

#include <string>
#include <vector>

namespace updraft {

class Sprite;
class WorldObject;

// Another hot-air balloon drifting down the screen: it explodes on contact with the balloon, and pays a
// diamond reward when the companion's blast or the thorns destroy it.
class AnotherTraffic : public Component {
public:
    Sprite* rend = nullptr;
    std::vector<SpriteRef> sprites;
    float speed = 0.0f;
    Vec3 movement{};
    int killReward = 0;

    void onActivated() override;
    void onFirstFrame() override;
    void onFrame() override;
    void onBeginTouch(WorldObject& other) override;
    void onEndTouch(WorldObject& other) override;
    void checkLoaded(std::vector<std::string>& problems) const override;

    void DestroyAnotherBalloon(bool reward);
};

} // namespace updraft
