#pragma once

#include "platform/world/Component.h"
#include "platform/world/Routine.h"
#include "platform/world/SingleInstance.h"

namespace updraft {

class Animator;
class Button;
class CapsuleArea;
class ParticleEffect;
class Sprite;
class WorldObject;

// What a contact does to the player's balloon: a shield or a premium style's decoration absorbs one hit,
// an unprotected hit explodes the balloon and opens the continue menu two seconds later; a bought
// continue recovers it. Also switches the shield and gives four seconds without a hit area after a
// survived boss contact.
class BalloonCollisions : public Component, public SingleInstance<BalloonCollisions> {
public:
    Sprite* rend = nullptr;
    WorldObject* balloon = nullptr;
    CapsuleArea* m_collider = nullptr;
    CapsuleArea* collectorCollider = nullptr;
    bool firstTry = true;
    WorldObject* pauseMenu = nullptr;
    Button* backBtn = nullptr;
    WorldObject* shieldGo = nullptr;
    ParticleEffect* shieldPieces = nullptr;
    bool shield = false;
    // Seconds of game time between the explosion and the menu.
    float two = 2.0f;
    Animator* anim = nullptr;
    bool invincible = false;
    float invincTimer = 0.0f;
    bool howToPlay = false;

    void onCreated() override;
    void onFirstFrame() override;
    void onFrame() override;
    void onBeginTouch(WorldObject& other) override;

    void ShieldActivating(bool active);
    void Invincible();
    void Recover();
    void Death();

    Routine Explosion();

private:
    void EnemyContact();
    void BossContact();
    void PremiumContact();
    void PremiumBossContact();
    void CliffContact(WorldObject& cliff);
    void Explode();
    void InvincibleStep();
    void SetColliders(bool enabled);
    void ShowBalloon(bool shown);
    void ExplosionEffect();
};

} // namespace updraft
