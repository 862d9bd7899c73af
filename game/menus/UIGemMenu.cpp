#include "game/menus/UIGemMenu.h"

#include "game/menus/GemAds.h"
#include "game/menus/MenuManager.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/SoundIds.h"
#include "game/run/PrefKeys.h"
#include "platform/media/Text.h"
#include "platform/prefs/PrefStore.h"

namespace updraft {

namespace {

constexpr float kWaitBeforeCount = 1.5f;
constexpr int kStep = 10;

} // namespace

void UIGemMenu::onCreated() {
    registerInstance();
}

void UIGemMenu::onFirstFrame() {
    if (PrefStore::current().getInt(PrefKeys::DoubleGems) > 0) {
        startRoutine(GemRew());
    }
}

// The menu is going: the diamonds of a menu video still on their way are paid at once.
void UIGemMenu::onDestroyed() {
    GemAds::PayOwed();
}

float UIGemMenu::StepDelay(int f) {
    if (f <= 200) {
        return 0.05f;
    }
    if (f <= 399) {
        return 0.01f;
    }
    if (f <= 799) {
        return 0.005f;
    }
    return 0.0f;
}

// Leaving the menu during the count stores nothing: the whole amount waits for the next menu load.
Routine UIGemMenu::GemRew() {
    const int f = PrefStore::current().getInt(PrefKeys::DoubleGems);
    const int b = PrefStore::current().getInt(PrefKeys::Coins);
    co_await wait(kWaitBeforeCount);
    countingSpeed = StepDelay(f);
    for (int step = 0; step < f / kStep; ++step) {
        co_await wait(countingSpeed);
        g += kStep;
        if (text != nullptr) {
            text->text = std::to_string(b + g);
        }
        // A screen need not carry an audio manager; the one that lives on came with an earlier screen.
        if (AudioManager::instance != nullptr) {
            AudioManager::instance->PlaySound(SoundIds::PayoutStep);
        }
    }
    PrefStore& prefs = PrefStore::current();
    prefs.setInt(PrefKeys::Coins, prefs.getInt(PrefKeys::Coins) + f);
    prefs.setInt(PrefKeys::DoubleGems, 0);
    MenuManager::instance->RefreshValues();
}

} // namespace updraft
