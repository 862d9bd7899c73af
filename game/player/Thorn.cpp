/*
 * Moves the item each frame and turns touches into one of two endings. A collecting touch runs
 * Collect, which flags the spawner, starts the sound and particles, and switches the ring on
 * through Thorns; leaving the boundary does none of that. Both endings go through BackToPool, so
 * the object is handed back, not destroyed.
 */
#include "game/player/Thorn.h"

#include "game/hazards/ItemSpawner.h"
#include "game/hazards/Pool.h"
#include "game/hazards/PoolKinds.h"
#include "game/player/BalloonController.h"
#include "game/player/Thorns.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/SoundIds.h"
#include "game/run/GameManager.h"
#include "game/tutorial/HowToPlay.h"
#include "game/tutorial/InfoTextPopUp.h"
#include "platform/world/Time.h"
#include "platform/world/WorldObject.h"

namespace updraft {

namespace {

bool balloonAlive() {
    return BalloonController::instance->balloonAlive;
}

// The tutorial's thorns step: its enemies come from now on.
void TutorialThornsEarned() {
    if (HowToPlay::instance != nullptr) {
        HowToPlay::instance->enemyTimer = 0.0f;
        HowToPlay::instance->thornsEarned = true;
    }
    InfoTextPopUp::instance->ShowPopUpText("You can destroy Enemies!", true);
}

} // namespace

void Thorn::onFirstFrame() {
    // Replaces whatever movement held before the first frame, so the fall is one unit per second:
    // a 0.02 s frame moves it 0.02 down.
    movement = {0.0f, -1.0f, 0.0f};
}

void Thorn::onFrame() {
    object().translate(movement * Time::deltaTime());
}

void Thorn::onBeginTouch(WorldObject& other) {
    if ((other.compareTag("Collector") || other.compareTag("Blow")) && balloonAlive()) {
        Collect();
    }
}

void Thorn::onEndTouch(WorldObject& other) {
    if (other.compareTag("Boundary")) {
        BackToPool();
    }
}

void Thorn::Collect() {
    // Stays true until Thorns::ThornsOff clears it when the ring ends.
    ItemSpawner::instance->thornsIsActive = true;
    // A screen need not carry an audio manager; the one that lives on came with an earlier screen.
    if (AudioManager::instance != nullptr) {
        AudioManager::instance->PlaySound(SoundIds::PowerUp);
    }
    // The particles take the item's position, so they are spawned before it goes back to the pool.
    Pool::instance->SpawnPooledObject(PoolKinds::CollectParticles, object().position());
    BackToPool();
    Thorns::instance->ThornsOn();
    if (GameManager::instance->howToPlay) {
        TutorialThornsEarned();
    }
}

void Thorn::BackToPool() {
    Pool::instance->ReturnPooledObjectToQueue(PoolKinds::ThornItem, &object(), false);
}

} // namespace updraft
