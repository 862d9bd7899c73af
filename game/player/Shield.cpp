/*
 * Moves the shield item down each frame and handles its two ways out: collection, or leaving the
 * boundary. Both end in the pool, but collection first sets the bar's time, restarts the spawner's
 * shield clock and switches the balloon's shield on.
 */
#include "game/player/Shield.h"

#include "game/hazards/ItemSpawner.h"
#include "game/hazards/Pool.h"
#include "game/hazards/PoolKinds.h"
#include "game/player/BalloonCollisions.h"
#include "game/player/ShieldTimer.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/SoundIds.h"
#include "game/run/GameManager.h"
#include "game/tutorial/HowToPlay.h"
#include "game/tutorial/InfoTextPopUp.h"
#include "platform/world/Time.h"
#include "platform/world/WorldObject.h"

namespace updraft {

namespace {

// The tutorial's shield step: its enemies come from now on.
void TutorialShieldEarned() {
    if (HowToPlay::instance != nullptr) {
        HowToPlay::instance->enemyTimer = 0.0f;
        HowToPlay::instance->shieldEarned = true;
    }
    InfoTextPopUp::instance->ShowPopUpText("You can't be destroyed! Try it!", true);
}

} // namespace

void Shield::onFirstFrame() {
    // Overwrites whatever the registered movement field held, so the drift starts at 1 unit per
    // second downward.
    movement = {0.0f, -1.0f, 0.0f};
}

void Shield::onFrame() {
    object().translate(movement * Time::deltaTime());
}

void Shield::onBeginTouch(WorldObject& other) {
    if (other.compareTag("Collector") || other.compareTag("Blow")) {
        Collect();
    }
}

void Shield::onEndTouch(WorldObject& other) {
    if (other.compareTag("Boundary")) {
        BackToPool();
    }
}

void Shield::Collect() {
    // A screen need not carry an audio manager; the one that lives on came with an earlier screen.
    if (AudioManager::instance != nullptr) {
        AudioManager::instance->PlaySound(SoundIds::PowerUp);
    }
    ItemSpawner* spawner = ItemSpawner::instance;
    // The bar divides frame time by fill, so with 10 s it loses a tenth each second; at 0 it stops
    // on its first counted frame.
    ShieldTimer::instance->fill = spawner->shieldTime;
    spawner->RestartShieldTime();
    spawner->shieldIsActive = true;
    BalloonCollisions::instance->ShieldActivating(true);
    // The position is read before the item goes back to the pool.
    Pool::instance->SpawnPooledObject(PoolKinds::CollectParticles, object().position());
    BackToPool();
    if (GameManager::instance->howToPlay) {
        TutorialShieldEarned();
    }
}

void Shield::BackToPool() {
    Pool::instance->ReturnPooledObjectToQueue(PoolKinds::ShieldItem, &object(), false);
}

} // namespace updraft
