#pragma once

#include "platform/world/Component.h"
#include "platform/world/SingleInstance.h"

namespace updraft {

class WorldObject;

// The continue menu of a level run, opened after the balloon is destroyed: it offers a video that saves
// the balloon (once per run) and one that doubles the run's diamonds (when there are any).
class AdsInGameMenu : public Component, public SingleInstance<AdsInGameMenu> {
public:
    WorldObject* adsMenuGO = nullptr;
    WorldObject* saveBalloonBtn = nullptr;
    WorldObject* doubleGemsBtn = nullptr;

    void onCreated() override;

    void TurnOnAdsMenu(bool firstDeath);
    void TurnOffAdsMenu();
};

} // namespace updraft
