#pragma once

#include "platform/core/Color.h"
#include "platform/core/Vec3.h"
#include "platform/data/AssetRefs.h"
#include "platform/world/Component.h"
#include "platform/world/Routine.h"
#include "platform/world/SingleInstance.h"

#include <array>
#include <string>
#include <vector>

namespace updraft {

class BonusTextSwitch;
class Button;
class Image;
class ParticleEffect;
class SoundSource;
class Text;
class WorldObject;

// The balloon-style shop: browses the ten styles, shows how each is unlocked (diamonds for 1 .. 3,
// highscores beaten for 4 .. 6, ad points for 7 .. 9; style 0 is always owned), unlocks them and stores
// the style chosen. The previews wear the browsed level's colours and, once the engine is bought, its
// parts. Its message box also serves the upgrades.
class PreviewController : public Component, public SingleInstance<PreviewController> {
public:
    // The strip of previews; its local position (reference pixels) puts the browsed style in view.
    WorldObject* previewTransform = nullptr;
    std::vector<Vec3> positions;
    int posNum = 0;
    Vec3 velocity{};
    WorldObject* mainBtns = nullptr;
    WorldObject* styleBtns = nullptr;
    WorldObject* purchBtn = nullptr;
    Button* okBtn = nullptr;
    Text* priceText = nullptr;
    Text* priceValueText = nullptr;
    int gems = 0;
    int price = 0;
    std::vector<int> prices;
    int beatHSCounter = 0;
    int HSNeededToUnlock = 0;
    std::vector<int> highscoresNeededTOUnlock;
    int adsPoints = 0;
    int AdsPointNeededToUnlock = 0;
    std::vector<int> AdsPointsNeededToUnlock;
    WorldObject* adsBtn = nullptr;
    std::vector<WorldObject*> engines;
    WorldObject* notEnouchGO = nullptr;
    Text* notEnouchText = nullptr;
    std::vector<Image*> balloonColorRends;
    std::vector<SpriteRef> balloonColorsSprites;
    std::vector<ParticleEffect*> engine01;
    std::vector<ParticleEffect*> engine02;
    std::vector<ParticleEffect*> engine03;
    std::vector<ParticleEffect*> engine04;
    std::vector<ParticleEffect*> engine05;
    std::vector<ParticleEffect*> engine06;
    std::vector<ParticleEffect*> engine07;
    std::vector<ParticleEffect*> engine08;
    std::vector<ParticleEffect*> engine09;
    std::vector<ParticleEffect*> engine10;
    // One flame gradient per level theme: the colour at birth, then at the end of a particle's life.
    std::vector<std::vector<Color>> colors;
    BonusTextSwitch* bonusTextSwitch = nullptr;
    ParticleEffect* buyVfx = nullptr;
    SoundSource* buySfx = nullptr;
    // Caption sizes in reference pixels: the long captions of the highscore and ad-point styles, and the
    // short "Price".
    float smallCaptionSize = 20.0f;
    float priceCaptionSize = 30.0f;

    void onCreated() override;
    void onFirstFrame() override;
    void onFrame() override;
    void checkLoaded(std::vector<std::string>& problems) const override;

    void Left();
    void Right();
    void CheckPurchase();
    void PurchaseBtn();
    void OnOkStyleBtnClick();
    void BackFromStylesDeviceBtn();
    void AddAdPoints();
    void RefreshPreview();
    void SetBalloonColor(int colorNum);
    void NotEnoughCorr(const std::string& currentText);
    void BuyEffect();

    Routine NotEnouchTextShow(std::string currentText);

private:
    static constexpr size_t kStyles = 10;

    // What unlocking the browsed style spends: the counter, the amount read when it was shown, the need,
    // and the message when it falls short.
    struct Cost {
        const char* counter;
        int have;
        int need;
        const char* message;
    };
    Cost CostOfBrowsed() const;

    void Browsed();
    void ShowOwned();
    void ShowCondition(float captionSize, const char* caption, const std::string& value);
    void Unlocked();
    int StoredStyle() const;

    // The ten flame arrays, engine01 .. engine10.
    std::array<const std::vector<ParticleEffect*>*, kStyles> Flames() const;
    RoutineHandle notEnough_;
};

} // namespace updraft
