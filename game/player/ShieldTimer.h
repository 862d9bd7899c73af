#pragma once

#include "platform/world/Component.h"
#include "platform/world/SingleInstance.h"

namespace updraft {

class Image;
class WorldObject;

// The shield bar on the screen: runs from full to empty over the shield's time. It only displays; the
// shield itself ends through the item spawner's clock or a contact.
class ShieldTimer : public Component, public SingleInstance<ShieldTimer> {
public:
    Image* timerImage = nullptr;
    WorldObject* timerGO = nullptr;
    bool countingDown = false;
    // Seconds of shield the bar represents.
    float fill = 0.0f;
    float currentCharge = 1.0f;

    void onCreated() override;
    void onFirstFrame() override;
    void onFrame() override;

    void StartCounting();
    void StopCounting();

private:
    void CountDown();
};

} // namespace updraft
