/*
 * Moves one diamond along two straight legs, to the menu's middle point and then its end point,
 * and credits it to the stored total when it lands. The debt is static, so all flying diamonds
 * share it: Owe raises it, each landing takes one off, and PayOwed settles what is left in one
 * write.
 */
#include "game/menus/GemAds.h"

#include "game/menus/MenuManager.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/SoundIds.h"
#include "game/run/PrefKeys.h"
#include "platform/core/Motion.h"
#include "platform/prefs/PrefStore.h"
#include "platform/world/Time.h"
#include "platform/world/World.h"
#include "platform/world/WorldObject.h"

namespace updraft {

namespace {

constexpr float kSpeed = 10.0f;
constexpr float kArrival = 0.1f;

void playDiamondSound() {
    // A screen need not carry an audio manager; the one that lives on came with an earlier screen.
    if (AudioManager::instance != nullptr) {
        AudioManager::instance->PlaySound(SoundIds::Diamond);
    }
}

void addCoins(int diamonds) {
    PrefStore& prefs = PrefStore::current();
    prefs.setInt(PrefKeys::Coins, prefs.getInt(PrefKeys::Coins) + diamonds);
}

} // namespace

void GemAds::Owe(int diamonds) {
    owed_ += diamonds;
}

// With 50 owed and 12 landed, this adds the other 38. Clearing the debt makes a second call add
// nothing.
void GemAds::PayOwed() {
    if (owed_ > 0) {
        addCoins(owed_);
    }
    owed_ = 0;
}

void GemAds::onFirstFrame() {
    middlePos = true;
    playDiamondSound();
}

// The second leg starts in the frame the bend is reached.
void GemAds::onFrame() {
    const MenuManager* menu = MenuManager::instance;
    if (menu == nullptr) {
        return;
    }
    const float step = kSpeed * Time::deltaTime();
    if (middlePos) {
        object().setPosition(moveToward(object().position(), menu->middleCoinPos, step));
        if (distance(object().position(), menu->middleCoinPos) < kArrival) {
            middlePos = false;
        }
    }
    if (!middlePos) {
        object().setPosition(moveToward(object().position(), menu->endCoinPos, step));
    }
    if (distance(object().position(), menu->endCoinPos) < kArrival) {
        Land();
    }
}

void GemAds::Land() {
    playDiamondSound();
    addCoins(1);
    // The debt stops at zero, so a landing after PayOwed cannot make it negative.
    if (owed_ > 0) {
        --owed_;
    }
    // Comes after addCoins, because RefreshValues reads the total back from the store.
    MenuManager::instance->RefreshValues();
    world().destroy(&object());
}

} // namespace updraft
