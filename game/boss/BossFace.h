#pragma once

#include "platform/data/AssetRefs.h"
#include "platform/world/Component.h"
#include "platform/world/SingleInstance.h"

#include <string>
#include <vector>

namespace updraft {

class Sprite;

// The boss's face: the mood (calm, hurt, angry) picks one of three face sets, the boss's place on screen
// picks the look within the set (0 right, 1 ahead, 2 left).
class BossFace : public Component, public SingleInstance<BossFace> {
public:
    Sprite* rend = nullptr;
    std::vector<SpriteRef> face01;
    std::vector<SpriteRef> face02;
    std::vector<SpriteRef> face03;

    std::vector<SpriteRef> currentFace;
    int lookNum = 0;
    int oldLook = 0;
    int oldFace = 0;

    void onCreated() override;
    void reserveRoom() override;
    void onActivated() override;
    void onFrame() override;
    void checkLoaded(std::vector<std::string>& problems) const override;

    void SetFace(int newLook);
    void ChangeBossFace(int newFace);
};

} // namespace updraft
