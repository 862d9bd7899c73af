/*
 * Sells levels 0 to 8 of one stored quality and redraws the button after each purchase. The level
 * is read from the preferences on the first frame and then kept in currentLvlOfUpgradedValue, from
 * which the pips, price, lock image and value text are derived. LvlUp runs the transaction before
 * the display steps, because SetPrice works out the next price from the level the transaction has
 * just raised. checkLoaded reports level data that would not fit the indexing done here.
 */
#include "game/menus/UpgradeBtn.h"

#include "game/menus/AchievementManager.h"
#include "game/menus/MenuHelpers.h"
#include "game/menus/MenuManager.h"
#include "game/menus/PreviewController.h"
#include "game/run/PrefKeys.h"
#include "platform/media/Button.h"
#include "platform/media/Image.h"
#include "platform/media/ParticleEffect.h"
#include "platform/media/SoundSource.h"
#include "platform/media/Text.h"
#include "platform/prefs/PrefStore.h"
#include "platform/world/WorldObject.h"

#include <algorithm>

namespace updraft {

namespace {

constexpr int kFullLvl = 8;
constexpr size_t kPips = 8;
// One more than the pips: level 0 has a text of its own, so levels 0 to 8 index nine entries.
constexpr size_t kValueTexts = 9;
// Every level bought counts toward the achievements for 4, 8 and 12 upgrades.
constexpr int kUpgradeAchievements[] = {13, 14, 15};

bool isUpgradeKey(const std::string& key) {
    for (const char* k : {PrefKeys::EngineLvl, PrefKeys::ShieldTime, PrefKeys::ThornsEndurance,
                          PrefKeys::CompanionRecoverTime}) {
        // key is a std::string, so this compares characters and not pointers.
        if (key == k) {
            return true;
        }
    }
    return false;
}

} // namespace

void UpgradeBtn::onCreated() {
    registerInstance();
}

void UpgradeBtn::checkLoaded(std::vector<std::string>& problems) const {
    if (!isUpgradeKey(upgradedValue)) {
        problems.push_back("upgradedValue '" + upgradedValue +
                           "' is none of EngineLvl, ShieldTime, ThornsEndurance, CompanionRecoverTime");
    }
    checkLength(prices, kPips, "prices (one per level bought)", problems);
    checkFilled(lvls, kPips, "lvls (the level pips)", problems);
    checkLength(sprites, 2, "sprites (empty pip, filled pip)", problems);
    checkLength(companionTexts, kValueTexts, "companionTexts", problems);
    checkLength(shieldTexts, kValueTexts, "shieldTexts", problems);
    checkLength(thornsTexts, kValueTexts, "thornsTexts", problems);
    if (priceText == nullptr) {
        problems.push_back("priceText is required");
    }
}

// A stored level outside 0 .. 8 (a damaged save) reads as the nearest one.
void UpgradeBtn::onFirstFrame() {
    const int stored = PrefStore::current().getInt(upgradedValue);
    currentLvlOfUpgradedValue = std::clamp(stored, 0, kFullLvl);
    ShowCurrentLvl();
    SetPrice();
    ShowLockedUnlockedImage();
    SetTextOnBtn();
}

void UpgradeBtn::LvlUp() {
    LvlUpTransaction();
    ShowCurrentLvl();
    SetPrice();
    ShowLockedUnlockedImage();
    SetTextOnBtn();
}

// The price compared and paid is the one shown.
void UpgradeBtn::LvlUpTransaction() {
    PrefStore& prefs = PrefStore::current();
    const int gems = prefs.getInt(PrefKeys::Coins);
    // With eight pips the first test fails at level 8, and SetPrice has set the price to 0 there,
    // so a balance of 0 or more does not reach the message branch either: a call at full level
    // changes nothing.
    if (currentLvlOfUpgradedValue < static_cast<int>(lvls.size()) && gems >= price) {
        ++currentLvlOfUpgradedValue;
        // With 500 diamonds and a price of 300 at level 2, 200 is stored here and 3 goes under the
        // quality's key below. The price field still holds 300 until LvlUp calls SetPrice.
        prefs.setInt(PrefKeys::Coins, gems - price);
        MenuManager::instance->RefreshValues();
        prefs.setInt(upgradedValue, currentLvlOfUpgradedValue);
        if (upgradedValue == PrefKeys::EngineLvl) {
            prefs.setInt(PrefKeys::Engine, 1);
            PreviewController::instance->RefreshPreview();
        }
        for (int achievement : kUpgradeAchievements) {
            countAchievement(achievement);
        }
        BuyEffect();
    } else if (gems < price) {
        PreviewController::instance->NotEnoughCorr("You don't have enough diamonds!!!");
    }
}

void UpgradeBtn::ShowCurrentLvl() {
    for (size_t n = 0; n < lvls.size(); ++n) {
        if (lvls[n] != nullptr && sprites.size() == 2) {
            // Pip n is filled when n is below the level: at level 3, pips 0, 1 and 2 are filled.
            lvls[n]->sprite = sprites[static_cast<int>(n) < currentLvlOfUpgradedValue ? 1 : 0];
        }
    }
}

void UpgradeBtn::SetPrice() {
    if (currentLvlOfUpgradedValue >= kFullLvl) {
        price = 0;
        priceText->text = "Full";
        setInteractable(object().getComponent<Button>(), false);
        return;
    }
    // The level is 0 to 7 here, as it is clamped on load and the full level has returned above, so
    // the index stays within eight prices.
    price = prices[static_cast<size_t>(currentLvlOfUpgradedValue)];
    priceText->text = std::to_string(price);
}

void UpgradeBtn::ShowLockedUnlockedImage() {
    const bool locked = currentLvlOfUpgradedValue <= 0;
    setActive(onLock, locked);
    setActive(onUnlock, !locked);
}

void UpgradeBtn::SetTextOnBtn() {
    const std::vector<std::string>* texts = ValueTexts();
    if (texts != nullptr && timeText != nullptr) {
        // With the default shield texts, level 0 shows "Unlock" and level 3 shows "25s".
        timeText->text = (*texts)[static_cast<size_t>(currentLvlOfUpgradedValue)];
    }
}

const std::vector<std::string>* UpgradeBtn::ValueTexts() const {
    if (upgradedValue == PrefKeys::CompanionRecoverTime) {
        return &companionTexts;
    }
    if (upgradedValue == PrefKeys::ShieldTime) {
        return &shieldTexts;
    }
    if (upgradedValue == PrefKeys::ThornsEndurance) {
        return &thornsTexts;
    }
    return nullptr;
}

// Redraws from the level held in memory. The preferences are not read again, so a level stored by
// other code does not show up through this call.
void UpgradeBtn::RefreshLvls() {
    ShowCurrentLvl();
    SetPrice();
}

void UpgradeBtn::RefreshTimeText() {
    ShowLockedUnlockedImage();
    SetTextOnBtn();
}

void UpgradeBtn::BuyEffect() {
    playBuyEffect(buyVfx, buySfx);
}

} // namespace updraft
