/*
 * Runs the shop around one shared value, posNum: Left and Right move it, onFrame slides the strip
 * towards positions[posNum], and CheckPurchase shows the terms for that style. CheckPurchase also
 * copies the balance and the need into members, which PurchaseBtn later compares through
 * CostOfBrowsed, so it has to run after posNum changes and before a purchase. Ownership, the
 * counters and the chosen style live in PrefStore. Colours, engine parts and the timed message do
 * not depend on posNum.
 */
#include "game/menus/PreviewController.h"

#include "game/menus/AchievementManager.h"
#include "game/menus/BonusTextSwitch.h"
#include "game/menus/MenuHelpers.h"
#include "game/menus/MenuManager.h"
#include "game/run/PrefKeys.h"
#include "platform/core/Motion.h"
#include "platform/media/Button.h"
#include "platform/media/Image.h"
#include "platform/media/ParticleEffect.h"
#include "platform/media/SoundSource.h"
#include "platform/media/Text.h"
#include "platform/prefs/PrefStore.h"
#include "platform/world/Time.h"
#include "platform/world/WorldObject.h"

namespace updraft {

namespace {

constexpr size_t kLevels = 6;
constexpr size_t kFlamesPerPreview = 4;
constexpr float kSmoothTime = 0.1f;
constexpr float kArrived = 0.00001f;
constexpr float kMessageDelay = 0.1f;
constexpr float kMessageSeconds = 1.2f;
// One more style collected.
constexpr int kStyleAchievement = 16;

// How a style is unlocked, by its index.
enum class Unlock { Free, Diamonds, Highscores, AdPoints };

// Tests from the top down, so each bound only needs its lower end: style 5 fails the first test,
// passes the second and gives Highscores.
Unlock unlockOf(int style) {
    if (style >= 7) {
        return Unlock::AdPoints;
    }
    if (style >= 4) {
        return Unlock::Highscores;
    }
    return style >= 1 ? Unlock::Diamonds : Unlock::Free;
}

bool owned(int style) {
    return PrefStore::current().getInt(PrefKeys::styleOwn(style)) != 0;
}

std::string progress(int have, int need) {
    return std::to_string(have) + " / " + std::to_string(need);
}

} // namespace

void PreviewController::onCreated() {
    registerInstance();
}

// Gathered whenever they are needed, so that the level panel may colour them before this shop's first
// frame.
std::array<const std::vector<ParticleEffect*>*, PreviewController::kStyles>
PreviewController::Flames() const {
    // The order matters to checkLoaded, which builds the engine names in its messages from the
    // index.
    return {&engine01, &engine02, &engine03, &engine04, &engine05,
            &engine06, &engine07, &engine08, &engine09, &engine10};
}

void PreviewController::checkLoaded(std::vector<std::string>& problems) const {
    // The lists are indexed by the style number itself, so each needs all ten entries, even where
    // only some are read: highscoresNeededTOUnlock is used for styles 4 to 6 alone.
    checkLength(positions, kStyles, "positions (one per style)", problems);
    checkLength(prices, kStyles, "prices (one per style)", problems);
    checkLength(highscoresNeededTOUnlock, kStyles, "highscoresNeededTOUnlock (one per style)", problems);
    checkLength(AdsPointsNeededToUnlock, kStyles, "AdsPointsNeededToUnlock (one per style)", problems);
    checkLength(balloonColorsSprites, kLevels, "balloonColorsSprites (one per level)", problems);
    checkLength(colors, kLevels, "colors (one flame gradient per level)", problems);
    for (size_t n = 0; n < colors.size(); ++n) {
        checkLength(colors[n], 2, "colors[" + std::to_string(n) + "] (start and end colour)", problems);
    }
    const auto flames = Flames();
    for (size_t n = 0; n < kStyles; ++n) {
        const std::string number = std::to_string(n + 1);
        // The index counts from 0 and the names from 1: n = 8 gives "engine09" and n = 9 gives
        // "engine10".
        checkFilled(*flames[n], kFlamesPerPreview, (n + 1 < 10 ? "engine0" : "engine") + number, problems);
    }
    if (previewTransform == nullptr || okBtn == nullptr || priceText == nullptr ||
        priceValueText == nullptr) {
        problems.push_back("previewTransform, okBtn, priceText and priceValueText are required");
    }
}

void PreviewController::onFirstFrame() {
    posNum = StoredStyle();
    // Places the strip at once; otherwise onFrame would slide it to the stored style when the shop
    // first appears.
    previewTransform->setLocalPosition(positions[static_cast<size_t>(posNum)]);
    CheckPurchase();
    RefreshPreview();
    SetBalloonColor(PrefStore::current().getInt(PrefKeys::Lvl));
}

void PreviewController::onFrame() {
    const Vec3 target = positions[static_cast<size_t>(posNum)];
    const Vec3 current = previewTransform->localPosition();
    // Below this distance the strip counts as arrived and is no longer moved. velocity is a member
    // because the damping carries its speed from one frame to the next.
    if (distance(current, target) > kArrived) {
        previewTransform->setLocalPosition(
            smoothDamp(current, target, velocity, kSmoothTime, Time::deltaTime()));
    }
}

int PreviewController::StoredStyle() const {
    return static_cast<int>(nearestIndex(PrefStore::current().getInt(PrefKeys::Style), positions.size()));
}

void PreviewController::Left() {
    if (posNum > 0) {
        --posNum;
    }
    Browsed();
}

void PreviewController::Right() {
    // The size becomes an int before 1 is taken off, so an empty list gives -1 instead of wrapping
    // to a huge unsigned number.
    if (posNum < static_cast<int>(positions.size()) - 1) {
        ++posNum;
    }
    Browsed();
}

// Runs even when an end of the strip left posNum unchanged, so the texts and amounts are read
// afresh on every press.
void PreviewController::Browsed() {
    if (bonusTextSwitch != nullptr) {
        bonusTextSwitch->BonusText(posNum);
    }
    CheckPurchase();
}

void PreviewController::CheckPurchase() {
    const size_t style = static_cast<size_t>(posNum);
    PrefStore& prefs = PrefStore::current();
    // Style 0 and owned styles are treated as Free and leave through the early return. The other
    // cases break out to the shared lines below the switch, which show the purchase button and
    // block okBtn.
    switch (posNum == 0 || owned(posNum) ? Unlock::Free : unlockOf(posNum)) {
    case Unlock::Free:
        ShowOwned();
        return;
    case Unlock::AdPoints:
        setActive(adsBtn, true);
        adsPoints = prefs.getInt(PrefKeys::AdsPoints);
        AdsPointNeededToUnlock = AdsPointsNeededToUnlock[style];
        // With 2 points and a need of 5 the value reads "2 / 5".
        ShowCondition(smallCaptionSize, "Watch Ads", progress(adsPoints, AdsPointNeededToUnlock));
        break;
    case Unlock::Highscores:
        setActive(adsBtn, false);
        beatHSCounter = prefs.getInt(PrefKeys::HSBeaten);
        HSNeededToUnlock = highscoresNeededTOUnlock[style];
        ShowCondition(smallCaptionSize, "Beat Your Highscore", progress(beatHSCounter, HSNeededToUnlock));
        break;
    case Unlock::Diamonds:
        setActive(adsBtn, false);
        gems = prefs.getInt(PrefKeys::Coins);
        price = prices[style];
        ShowCondition(priceCaptionSize, "Price", std::to_string(price));
        break;
    }
    setActive(purchBtn, true);
    setInteractable(okBtn, false);
}

void PreviewController::ShowOwned() {
    setActive(purchBtn, false);
    setInteractable(okBtn, true);
}

void PreviewController::ShowCondition(float captionSize, const char* caption, const std::string& value) {
    priceText->size = captionSize;
    priceText->text = caption;
    priceValueText->text = value;
}

// Compares the amounts read by the last CheckPurchase(). Style 0 and owned styles cost nothing.
void PreviewController::PurchaseBtn() {
    if (posNum == 0 || owned(posNum)) {
        return;
    }
    const Cost cost = CostOfBrowsed();
    // Having exactly the amount needed is enough.
    if (cost.have < cost.need) {
        NotEnoughCorr(cost.message);
        return;
    }
    PrefStore& prefs = PrefStore::current();
    prefs.setInt(PrefKeys::styleOwn(posNum), 1);
    // The counter is read again here, so the need comes off the stored balance and not the copy:
    // 120 with a need of 100 leaves 20.
    prefs.setInt(cost.counter, prefs.getInt(cost.counter) - cost.need);
    Unlocked();
}

PreviewController::Cost PreviewController::CostOfBrowsed() const {
    switch (unlockOf(posNum)) {
    case Unlock::AdPoints:
        return {PrefKeys::AdsPoints, adsPoints, AdsPointNeededToUnlock, "Watch ads and earn Points!!!"};
    case Unlock::Highscores:
        return {PrefKeys::HSBeaten, beatHSCounter, HSNeededToUnlock, "Beat your Highscore!!!"};
    // Covers Diamonds in practice, since PurchaseBtn returns for style 0 before asking for the
    // cost.
    default:
        return {PrefKeys::Coins, gems, price, "You don't have enough Diamonds!!!"};
    }
}

// Called once ownership and the new balance are stored. The cached amounts stay old, but the style
// is now owned and the next browsing step reads them again.
void PreviewController::Unlocked() {
    ShowOwned();
    MenuManager::instance->RefreshValues();
    BuyEffect();
    countAchievement(kStyleAchievement);
}

void PreviewController::OnOkStyleBtnClick() {
    // Ownership is not tested here; CheckPurchase makes okBtn interactable only for style 0 and
    // owned styles.
    PrefStore::current().setInt(PrefKeys::Style, posNum);
    setActive(mainBtns, true);
    setActive(styleBtns, false);
}

// The strip slides back to the stored style on its own; the rest is refreshed when the shop next opens.
void PreviewController::BackFromStylesDeviceBtn() {
    posNum = StoredStyle();
    setActive(mainBtns, true);
    setActive(styleBtns, false);
}

void PreviewController::AddAdPoints() {
    PrefStore& prefs = PrefStore::current();
    prefs.setInt(PrefKeys::AdsPoints, prefs.getInt(PrefKeys::AdsPoints) + 1);
    // Reads the new total back, so a browsed ad-point style moves from "2 / 5" to "3 / 5" at once.
    CheckPurchase();
}

void PreviewController::RefreshPreview() {
    const int engine = PrefStore::current().getInt(PrefKeys::Engine);
    // Any value other than 0 or 1 leaves the parts as they are.
    if (engine != 0 && engine != 1) {
        return;
    }
    for (WorldObject* part : engines) {
        setActive(part, engine == 1);
    }
}

void PreviewController::SetBalloonColor(int colorNum) {
    // Sprites and flame gradients are handled separately, so an empty sprite list does not keep
    // the flames from being coloured.
    if (!balloonColorsSprites.empty()) {
        const SpriteRef& sprite = balloonColorsSprites[nearestIndex(colorNum, balloonColorsSprites.size())];
        for (Image* rend : balloonColorRends) {
            if (rend != nullptr) {
                rend->sprite = sprite;
            }
        }
    }
    if (colors.empty()) {
        return;
    }
    const std::vector<Color>& gradient = colors[nearestIndex(colorNum, colors.size())];
    for (const std::vector<ParticleEffect*>* flames : Flames()) {
        for (size_t n = 0; n < kFlamesPerPreview && n < flames->size(); ++n) {
            ParticleEffect* flame = (*flames)[n];
            // A gradient without exactly a start and an end colour is skipped.
            if (flame != nullptr && gradient.size() == 2) {
                flame->startColor = gradient[0];
                flame->endColor = gradient[1];
            }
        }
    }
}

void PreviewController::NotEnoughCorr(const std::string& currentText) {
    // Hides the box and stops a running message first; otherwise the older routine would hide the
    // new message too early.
    setActive(notEnouchGO, false);
    if (notEnough_) {
        stopRoutine(notEnough_);
    }
    notEnough_ = startRoutine(NotEnouchTextShow(currentText));
}

// Takes the text by value because the routine outlives the call: PurchaseBtn passes a temporary
// string that is gone by the time the first wait ends.
Routine PreviewController::NotEnouchTextShow(std::string currentText) {
    co_await wait(kMessageDelay);
    if (notEnouchText != nullptr) {
        notEnouchText->text = currentText;
    }
    setActive(notEnouchGO, true);
    co_await wait(kMessageSeconds);
    setActive(notEnouchGO, false);
    // Clears the handle so the next message does not try to stop a finished routine.
    notEnough_ = {};
}

void PreviewController::BuyEffect() {
    playBuyEffect(buyVfx, buySfx);
}

} // namespace updraft
