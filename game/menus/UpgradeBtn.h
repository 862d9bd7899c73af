#pragma once

#include "platform/data/AssetRefs.h"
#include "platform/world/Component.h"
#include "platform/world/SingleInstance.h"

#include <string>
#include <vector>

namespace updraft {

class Image;
class ParticleEffect;
class SoundSource;
class Text;
class WorldObject;

// One button of the upgrades panel: buys the next of eight levels of one quality of the balloon for
// diamonds, stores it under the quality's key and shows the level as pips, the next price and the value
// the current level gives.
class UpgradeBtn : public Component, public SingleInstance<UpgradeBtn> {
public:
    // "EngineLvl", "ShieldTime", "ThornsEndurance" or "CompanionRecoverTime".
    std::string upgradedValue;
    int currentLvlOfUpgradedValue = 0;
    // prices[n]: from level n to n + 1.
    std::vector<int> prices;
    int price = 0;
    Text* priceText = nullptr;
    std::vector<Image*> lvls;
    // [0] an empty pip, [1] a filled one.
    std::vector<SpriteRef> sprites;
    Text* timeText = nullptr;
    WorldObject* onLock = nullptr;
    WorldObject* onUnlock = nullptr;
    ParticleEffect* buyVfx = nullptr;
    SoundSource* buySfx = nullptr;
    std::vector<std::string> companionTexts{"Unlock", "55s", "50s", "45s", "40s", "30s", "25s", "20s", "15s"};
    std::vector<std::string> shieldTexts{"Unlock", "15s", "20s", "25s", "30s", "35s", "40s", "45s", "50s"};
    std::vector<std::string> thornsTexts{"Unlock", "1x", "2x", "3x", "4x", "5x", "6x", "7x", "8x"};

    void onCreated() override;
    void onFirstFrame() override;
    void checkLoaded(std::vector<std::string>& problems) const override;

    void LvlUp();
    void LvlUpTransaction();
    void ShowCurrentLvl();
    void SetPrice();
    void ShowLockedUnlockedImage();
    void SetTextOnBtn();
    void RefreshLvls();
    void RefreshTimeText();
    void BuyEffect();

private:
    // The value texts of this button's quality; null for the engine, which shows none.
    const std::vector<std::string>* ValueTexts() const;
};

} // namespace updraft
