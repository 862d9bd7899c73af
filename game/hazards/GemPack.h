#pragma once

#include "platform/core/Vec3.h"
#include "platform/data/AssetRefs.h"
#include "platform/world/Component.h"

#include <string>
#include <vector>

namespace updraft {

class Sprite;
class WorldObject;

// A drifting diamond pack: the collector or the blast bursts it into eight reward diamonds.
class GemPack : public Component {
public:
    Sprite* rend = nullptr;
    std::vector<SpriteRef> sprites;
    Vec3 movement{0.0f, -1.0f, 0.0f};

    void onFirstFrame() override;
    void onFrame() override;
    void onBeginTouch(WorldObject& other) override;
    void onEndTouch(WorldObject& other) override;
    void checkLoaded(std::vector<std::string>& problems) const override;

private:
    void backToPool(bool explosion);
};

} // namespace updraft
