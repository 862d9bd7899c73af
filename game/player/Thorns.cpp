#include "game/player/Thorns.h"

#include "game/hazards/ItemSpawner.h"
#include "game/player/BalloonCollisions.h"
#include "game/player/BalloonController.h"
#include "game/run/GameManager.h"
#include "game/run/PrefKeys.h"
#include "game/tutorial/HowToPlay.h"
#include "game/tutorial/InfoTextPopUp.h"
#include "platform/media/Animator.h"
#include "platform/media/Image.h"
#include "platform/prefs/PrefStore.h"
#include "platform/world/WorldObject.h"

namespace updraft {

namespace {

// More than the highest endurance, so it ends any ring.
constexpr int kRingBreakingHits = 21;
constexpr float kRetractSeconds = 0.4f;

bool balloonAlive() {
    return BalloonController::instance->balloonAlive;
}

// The thorns destroyed an enemy in the tutorial: the shield is offered next.
void TutorialShieldNext() {
    if (HowToPlay::instance != nullptr) {
        HowToPlay::instance->secondPowewUp = true;
        HowToPlay::instance->spawnPowerUp = true;
    }
    InfoTextPopUp::instance->ShowPopUpText("Amazing! Now try Shield!", true);
}

} // namespace

void Thorns::onCreated() {
    registerInstance();
}

void Thorns::onFirstFrame() {
    thorns = false;
    SetEndurance();
}

void Thorns::SetEndurance() {
    const int v = PrefStore::current().getInt(PrefKeys::ThornsEndurance, 0);
    if (v != 0) {
        ItemSpawner::instance->thornsUnlocked = true;
        endurance = static_cast<float>(v);
    } else {
        ItemSpawner::instance->thornsUnlocked = false;
    }
}

void Thorns::ThornsOn() {
    thorns = true;
    if (uiCounter != nullptr) {
        uiCounter->fillAmount = 1.0f;
    }
    // A ring that comes back while the last one retracts must not be put away under it.
    cancelDelayed("ThornsGOOff");
    setActive(allThorns, true);
    setActive(uiCounterGO, true);
}

void Thorns::ThornsOff() {
    thorns = false;
    ItemSpawner::instance->ResetPowerUpTimer();
    ItemSpawner::instance->thornsIsActive = false;
    collisionCounter = 0;
    if (balloonAlive()) {
        if (anim != nullptr) {
            anim->Play("ThornsOff");
        }
        after(
            kRetractSeconds, [this] { ThornsGOOff(); }, "ThornsGOOff");
    } else {
        setActive(allThorns, false);
    }
    setActive(uiCounterGO, false);
}

void Thorns::ThornsOffPlus() {
    CountHits(kRingBreakingHits);
    LowerBar();
}

void Thorns::ThornCollision(WorldObject& other) {
    if (other.compareTag("Enemy")) {
        CountHits(1);
        LowerBar();
        if (GameManager::instance->howToPlay) {
            TutorialShieldNext();
        }
    } else if (other.compareTag("BalloonBomb")) {
        CountHits(1);
        LowerBar();
    } else if (other.compareTag("Boss")) {
        ThornsOffPlus();
        BalloonCollisions::instance->Invincible();
    }
}

void Thorns::CountHits(int hits) {
    collisionCounter += hits;
    if (endurance <= static_cast<float>(collisionCounter)) {
        ThornsOff();
    }
}

// Lowered after the hit is counted, also on the hit that ends the ring, when the bar is hidden already.
void Thorns::LowerBar() {
    if (uiCounter != nullptr && endurance > 0.0f) {
        uiCounter->fillAmount -= 1.0f / endurance;
    }
}

void Thorns::ThornsGOOff() {
    setActive(allThorns, false);
}

} // namespace updraft
