/*
 * Turns the balloon's contacts into a lost protection, an explosion or thorns, and carries the
 * balloon through destruction and recovery. onBeginTouch picks the outcome from the other object's
 * tag and the current protection. Explosion hides the balloon, clears the liveness flag that
 * BalloonController reads each frame, and after a wait leads either to the continue menu or
 * straight to Death. Recover undoes what Explosion did and restarts the attacks. A separate timer,
 * stepped in onFrame, ends the spell without a hit area.
 */
#include "game/player/BalloonCollisions.h"

#include "game/boss/Companion.h"
#include "game/hazards/Cliffs.h"
#include "game/hazards/ItemSpawner.h"
#include "game/hazards/ObstacleSpawner.h"
#include "game/hazards/Pool.h"
#include "game/hazards/PoolKinds.h"
#include "game/player/BalloonController.h"
#include "game/player/BalloonWreck.h"
#include "game/player/Face.h"
#include "game/player/ShieldTimer.h"
#include "game/player/Thorns.h"
#include "game/run/GameManager.h"
#include "game/run/RunSummary.h"
#include "game/services/AdsInGameMenu.h"
#include "game/tutorial/HowToPlay.h"
#include "platform/media/Animator.h"
#include "platform/media/Button.h"
#include "platform/media/ParticleEffect.h"
#include "platform/media/Sprite.h"
#include "platform/physics/CapsuleArea.h"
#include "platform/world/Time.h"
#include "platform/world/WorldObject.h"

namespace updraft {

namespace {

// The spell ends on the first frame whose total exceeds this, so it lasts slightly over four
// seconds of game time.
constexpr float kInvincibleSeconds = 4.0f;

bool thornsOn() {
    return Thorns::instance->thorns;
}

void countShield(bool counting) {
    ShieldTimer* bar = ShieldTimer::instance;
    if (bar != nullptr) {
        counting ? bar->StartCounting() : bar->StopCounting();
    }
}

// After a recovery the boss fight resumes where it was, or else the waves start again.
void resumeAttacks() {
    if (ItemSpawner::instance->bossfight) {
        ItemSpawner::instance->BossAfterBalloonRecover();
    } else {
        ObstacleSpawner::instance->StartAllAtacks();
    }
}

// The balloon style's decoration that takes one hit.
bool premium() {
    return Face::instance->premium;
}

void confidentFace() {
    Face::instance->SetFace(1);
}

void setAreaEnabled(CapsuleArea* area, bool enabled) {
    if (area != nullptr) {
        area->setEnabled(enabled);
    }
}

void playState(Animator* anim, const char* state) {
    if (anim != nullptr) {
        anim->Play(state);
    }
}

} // namespace

void BalloonCollisions::onCreated() {
    registerInstance();
}

// firstTry starts true for each run and is cleared by Recover, so the continue menu is told
// whether this is the first destruction.
void BalloonCollisions::onFirstFrame() {
    anim = object().getComponent<Animator>();
    firstTry = true;
    shield = false;
}

void BalloonCollisions::onFrame() {
    if (invincible) {
        InvincibleStep();
    }
}

void BalloonCollisions::InvincibleStep() {
    invincTimer += Time::deltaTime();
    if (invincTimer > kInvincibleSeconds) {
        setAreaEnabled(m_collider, true);
        playState(anim, "Idle");
        invincible = false;
    }
}

void BalloonCollisions::onBeginTouch(WorldObject& other) {
    if (other.compareTag("Enemy") || other.compareTag("BalloonBomb")) {
        // The shield is tested before the premium decoration, so a balloon with both loses the
        // shield first and keeps the decoration for a later hit.
        shield ? EnemyContact() : premium() ? PremiumContact() : Explode();
    } else if (other.compareTag("Boss")) {
        shield ? BossContact() : premium() ? PremiumBossContact() : Explode();
    } else if (other.compareTag("Cliff")) {
        shield || premium() ? CliffContact(other) : Explode();
    } else if (other.compareTag("Thorns")) {
        Thorns::instance->ThornsOn();
    }
}

void BalloonCollisions::EnemyContact() {
    // Reached with the shield up, so losing a shield to an enemy or the boss during the tutorial
    // is what marks the tutorial as ended. A cliff hit goes through CliffContact and leaves these
    // flags alone.
    if (GameManager::instance->howToPlay) {
        GameManager::instance->howToPlay = false;
        if (HowToPlay::instance != nullptr) {
            HowToPlay::instance->endOfTutorial = true;
        }
    }
    ShieldActivating(false);
    confidentFace();
}

void BalloonCollisions::BossContact() {
    // Nothing here removes the boss from play, unlike a cliff, so the hit area goes off to keep
    // the same boss from striking again at once.
    Invincible();
    EnemyContact();
}

void BalloonCollisions::PremiumContact() {
    Face::instance->TurnOffPremium();
}

void BalloonCollisions::PremiumBossContact() {
    Invincible();
    PremiumContact();
}

// The shield or the premium decoration takes the cliff's hit, and that cliff leaves play at once.
void BalloonCollisions::CliffContact(WorldObject& cliff) {
    if (shield) {
        ShieldActivating(false);
    } else {
        PremiumContact();
    }
    cliff.setActive(false);
    ExplosionEffect();
    confidentFace();
}

void BalloonCollisions::Explode() {
    startRoutine(Explosion());
}

Routine BalloonCollisions::Explosion() {
    GameManager::instance->SlowMotion();
    ShowBalloon(false);
    // Both areas go off for the wait, so the hidden balloon takes no further hit that would start
    // a second explosion.
    SetColliders(false);
    ExplosionEffect();
    BalloonWreck::instance->Burst();
    BalloonController::instance->balloonAlive = false;
    if (thornsOn()) {
        Thorns::instance->ThornsOff();
    }
    co_await wait(two);
    // This is the component's own flag, not the one in GameManager that EnemyContact clears. When
    // it is set, no continue is offered and the run ends directly.
    if (howToPlay) {
        Death();
    } else {
        AdsInGameMenu::instance->TurnOnAdsMenu(firstTry);
    }
}

void BalloonCollisions::ShieldActivating(bool active) {
    if (active) {
        // Shield and thorns do not run together: raising the shield ends thorns that are on.
        if (thornsOn()) {
            Thorns::instance->ThornsOffPlus();
        }
        shield = true;
        setActive(shieldGo, true);
        countShield(true);
        return;
    }
    shield = false;
    ExplosionEffect();
    // The spawner keeps its own record of the shield, which has to be cleared together with the
    // flag here or the two would disagree.
    ItemSpawner::instance->shieldIsActive = false;
    ItemSpawner::instance->ResetPowerUpTimer();
    setActive(shieldGo, false);
    if (shieldPieces != nullptr) {
        shieldPieces->Play();
    }
    countShield(false);
}

// Calling this again during the spell starts the four seconds afresh. The collector area stays on,
// unlike in Explosion, where SetColliders turns off both.
void BalloonCollisions::Invincible() {
    invincTimer = 0.0f;
    setAreaEnabled(m_collider, false);
    invincible = true;
    playState(anim, "Invincible");
}

void BalloonCollisions::Recover() {
    // Setting the flag lets BalloonController go back from its wreck handling to flying on its
    // next active frame.
    BalloonController::instance->balloonAlive = true;
    // The cliff run is switched on only for its stretch of the level; before that it has no instance.
    if (Cliffs::instance != nullptr) {
        Cliffs::instance->ResetCliffsAfterCollision();
    }
    AdsInGameMenu::instance->TurnOffAdsMenu();
    firstTry = false;
    object().setRotation(0.0f);
    SetColliders(true);
    ExplosionEffect();
    BalloonWreck::instance->Hide();
    ShowBalloon(true);
    GameManager::instance->StartCountDown();
    // The companion is optional: a level may hold none.
    if (Companion::instance != nullptr) {
        Companion::instance->Recover();
    }
    resumeAttacks();
}

void BalloonCollisions::Death() {
    // Death is also reached from the tutorial path, where the ads menu was not opened by
    // Explosion; the call is made either way.
    AdsInGameMenu::instance->TurnOffAdsMenu();
    setActive(pauseMenu, true);
    // The pause menu serves as the game-over screen here, so its back button is made unresponsive.
    if (backBtn != nullptr) {
        backBtn->interactable = false;
    }
    // The run summary sits in the pause menu, which is off until now, so it may not have registered yet.
    if (RunSummary::instance != nullptr) {
        RunSummary::instance->ShowGameOver();
    }
}

void BalloonCollisions::SetColliders(bool enabled) {
    setAreaEnabled(m_collider, enabled);
    setAreaEnabled(collectorCollider, enabled);
}

void BalloonCollisions::ShowBalloon(bool shown) {
    if (rend != nullptr) {
        rend->setEnabled(shown);
    }
    setActive(balloon, shown);
}

void BalloonCollisions::ExplosionEffect() {
    Pool::instance->SpawnPooledObject(PoolKinds::Explosion, object().position());
}

} // namespace updraft
