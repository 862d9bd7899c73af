/*
 * Runs the tutorial as a small state machine driven by onFrame and one timer. Phase 0 counts waves
 * and raises a flag for each, which the wave methods turn into a hint and an attack; phase 1
 * offers the thorns and then the shield. The earned flags and secondPowewUp are only read here, so
 * progress in phase 1 waits for other code to set them. Once endOfTutorial is raised, the next
 * frame restores the level's settings and switches this object off.
 */
#include "game/tutorial/HowToPlay.h"

#include "game/hazards/DifficultyController.h"
#include "game/hazards/ItemSpawner.h"
#include "game/hazards/ObstacleSpawner.h"
#include "game/hazards/Pool.h"
#include "game/hazards/PoolKinds.h"
#include "game/player/BalloonController.h"
#include "game/presentation/AudioManager.h"
#include "game/run/GameManager.h"
#include "game/run/LvlLoader.h"
#include "game/run/PrefKeys.h"
#include "game/tutorial/InfoTextPopUp.h"
#include "platform/core/Random.h"
#include "platform/media/Animator.h"
#include "platform/physics/CapsuleArea.h"
#include "platform/prefs/PrefStore.h"
#include "platform/world/Time.h"
#include "platform/world/WorldObject.h"

#include <algorithm>

namespace updraft {

namespace {

constexpr int kTutorialEngineLvl = 4;
constexpr float kTutorialWarnings = 3.0f;
constexpr float kLevelWarnings = 2.4f;
constexpr float kLevelGravity = 0.35f;
constexpr float kWaveSeconds = 6.0f;
constexpr int kLastWave = 12;
constexpr int kFirstDoubleTapWave = 3;
constexpr int kSecondDoubleTapWave = 10;
constexpr float kDoubleTapHintDelay = 2.0f;
constexpr float kOfferSeconds = 3.0f;
constexpr float kReofferSeconds = 10.0f;
constexpr float kEndTutDelay = 4.0f;
constexpr float kItemHintX = 1.0f;
constexpr float kMiddleX = 0.1f;

// The values index animNames, so the order here must match the order of the names there.
enum HintIndex { kLeft = 0, kRight = 1, kUp = 2, kDown = 3, kDoubleTap = 4 };

void popUp(const char* text, bool longer) {
    InfoTextPopUp::instance->ShowPopUpText(text, longer);
}

void attack(int enemy, int atack, int position) {
    ObstacleSpawner::instance->AtackForHowToPlay(enemy, atack, position);
}

void spawn(int kind, const WorldObject* at) {
    if (at != nullptr) {
        Pool::instance->SpawnPooledObject(kind, at->position());
    }
}

void setWarnings(float seconds) {
    ObstacleSpawner::instance->warningsLenght = seconds;
}

void setTutorialFlag(bool on) {
    GameManager::instance->howToPlay = on;
}

} // namespace

void HowToPlay::onCreated() {
    registerInstance();
}

// Collects every problem instead of stopping at the first. Empty entries in positions are looked
// for only when the count is right.
void HowToPlay::checkLoaded(std::vector<std::string>& problems) const {
    if (anim == nullptr) {
        problems.push_back("anim (the hand hint) is required");
    } else {
        for (const std::string& state : animNames) {
            const bool found = std::any_of(anim->states.begin(), anim->states.end(),
                                           [&state](const AnimatorState& s) { return s.name == state; });
            if (!found) {
                problems.push_back("anim has no state \"" + state + "\"");
            }
        }
    }
    if (balloon == nullptr) {
        problems.push_back("balloon is required");
    }
    if (balloonCollider == nullptr) {
        problems.push_back("balloonCollider (the balloon's hit area) is required");
    }
    if (positions.size() != 3) {
        problems.push_back("positions needs 3 objects, has " + std::to_string(positions.size()));
    } else if (std::count(positions.begin(), positions.end(), nullptr) > 0) {
        problems.push_back("positions has an empty entry");
    }
    if (order() <= 0) {
        problems.push_back("order must be above 0: the first frame overrides the balloon's and the "
                           "difficulty ramp's");
    }
}

// Runs after the balloon's and the difficulty ramp's first frames, so the level 4 engine and zero
// gravity set here are the values that last. Gravity stays off until EndOfTutorial().
void HowToPlay::onFirstFrame() {
    setTutorialFlag(true);
    if (BalloonController* b = BalloonController::instance) {
        b->engineLvl = kTutorialEngineLvl;
        b->SetPerformance();
        b->gravity = 0.0f;
    }
    DifficultyController::instance->engineLvl = kTutorialEngineLvl;
    DifficultyController::instance->RefreshDifficulty();
    setWarnings(kTutorialWarnings);
    // Set when the tutorial starts, not when it ends, so leaving halfway does not clear it.
    PrefStore::current().setInt(PrefKeys::FirstStart, 1);
    // A screen need not carry an audio manager; the one that lives on came with an earlier screen.
    if (AudioManager::instance != nullptr) {
        AudioManager::instance->PlayRandomMusic();
    }
    after(1.0f, [this] { HowToPlayText(); });
}

void HowToPlay::onFrame() {
    if (endOfTutorial) {
        EndOfTutorial();
        return;
    }
    enemyTimer += Time::deltaTime();
    if (phaseNum == 0) {
        WaveStep();
    }
    // WaveStep() may have moved to phase 1 in this same frame; the timer is then 0, so nothing is
    // offered yet.
    if (phaseNum == 1) {
        PowerUpStep();
    }
}

// Every 6 seconds the count rises: odd counts raise the side flag, even ones the top flag. Count 1
// is thus a side wave and 2 a top wave. Count 13 raises neither and ends the phase, which leaves
// wave 12 its full 6 seconds.
void HowToPlay::WaveStep() {
    if (enemyTimer > kWaveSeconds) {
        ++changeAtackNum;
        if (changeAtackNum <= kLastWave) {
            (changeAtackNum % 2 != 0 ? sideAtack : topAtack) = true;
        }
        enemyTimer = 0.0f;
    }
    // Counts 3 and 10 become double-tap waves whichever flag is up. The flag check makes them fire
    // once, since DoubleTapWave() clears both flags.
    if (changeAtackNum != kFirstDoubleTapWave && changeAtackNum != kSecondDoubleTapWave) {
        DueWave();
    } else if (topAtack || sideAtack) {
        DoubleTapWave();
    }
    if (changeAtackNum > kLastWave) {
        phaseNum = 1;
        popUp("Great! Now let's get armed!", true);
        // Restarts the wait, so the first item comes 3 seconds after the message.
        enemyTimer = 0.0f;
        spawnPowerUp = true;
    }
}

void HowToPlay::DueWave() {
    if (topAtack) {
        TopWave();
    }
    if (sideAtack) {
        SideWave();
    }
}

// The hint names the side the enemy comes on; the column follows the balloon.
void HowToPlay::TopWave() {
    // Within 0.1 of the centre the enemy takes the middle column and the hint is left: x = 0.05
    // gives column 1, while x = 0.5 gives column 2 and a right hint.
    const float x = BalloonX();
    const int column = x > kMiddleX ? 2 : x < -kMiddleX ? 0 : 1;
    Hint(x > kMiddleX ? kRight : kLeft);
    attack(0, 0, column);
    topAtack = false;
}

void HowToPlay::SideWave() {
    // Heights from -1 to 1 keep row 1 and the down hint. For example, y = 2 gives row 0 and down,
    // y = 1.5 gives row 1 and up, and y = -1.5 gives row 2 and up.
    const float y = balloon != nullptr ? balloon->position().y : 0.0f;
    int row = 1;
    int hint = kDown;
    if (y >= 2.0f) {
        row = 0;
    } else if (y > 1.0f) {
        hint = kUp;
    } else if (y < -1.0f) {
        row = 2;
        hint = kUp;
    }
    Hint(hint);
    attack(PoolKinds::LeftEnemy01, 1, row);
    sideAtack = false;
}

void HowToPlay::DoubleTapWave() {
    currentAnimation = animNames[kDoubleTap];
    // The delayed call plays whatever currentAnimation holds by then. Waves are 6 seconds apart,
    // so no later wave's hint replaces it within these 2 seconds.
    after(kDoubleTapHintDelay, [this] { PlayTutorialAnimation(); });
    attack(0, 0, 1);
    topAtack = false;
    sideAtack = false;
}

void HowToPlay::PowerUpStep() {
    secondPowewUp ? ShieldStep() : ThornsStep();
}

// Offers come 10 seconds apart until the thorns are earned: one at 3 seconds, a timer reset at 10,
// the next 3 seconds after that. Offer() lowers spawnPowerUp, so one item appears per round. Once
// they are earned, an enemy comes every 3 seconds instead.
void HowToPlay::ThornsStep() {
    if (enemyTimer > kOfferSeconds && spawnPowerUp && !thornsEarned) {
        Offer(PoolKinds::ThornItem);
        const float x = BalloonX();
        if (x > kItemHintX) {
            Hint(kRight);
        } else if (x < -kItemHintX) {
            Hint(kLeft);
        }
    }
    if (enemyTimer > kOfferSeconds && thornsEarned) {
        SpawnEnemy();
    } else if (enemyTimer > kReofferSeconds && !thornsEarned) {
        enemyTimer = 0.0f;
        spawnPowerUp = true;
    }
}

// Keeps the same timing as ThornsStep(). If spawnPowerUp is still down from the last thorns offer,
// the first shield appears only after the 10-second branch has raised it again.
void HowToPlay::ShieldStep() {
    if (enemyTimer > kOfferSeconds && spawnPowerUp && !shieldEarned) {
        Offer(PoolKinds::ShieldItem);
        Hint(kDoubleTap);
    }
    if (enemyTimer > kOfferSeconds && shieldEarned) {
        if (balloonCollider != nullptr) {
            // Switched on before the enemy appears, so that the enemy can reach the balloon's hit
            // area. Repeating it for later enemies changes nothing.
            balloonCollider->setEnabled(true);
        }
        SpawnEnemy();
    } else if (enemyTimer > kReofferSeconds && !shieldEarned) {
        enemyTimer = 0.0f;
        spawnPowerUp = true;
    }
}

void HowToPlay::Offer(int kind) {
    spawn(kind, positions.size() > 1 ? positions[1] : nullptr);
    spawnPowerUp = false;
}

void HowToPlay::SpawnEnemy() {
    if (!positions.empty()) {
        // The upper bound is exclusive: with three positions the index is 0, 1 or 2.
        spawn(PoolKinds::TopEnemy01,
              positions[static_cast<size_t>(Random::range(0, static_cast<int>(positions.size())))]);
    }
    // Reset even when nothing was spawned, so the callers wait another 3 seconds.
    enemyTimer = 0.0f;
}

void HowToPlay::Hint(int index) {
    currentAnimation = animNames[static_cast<size_t>(index)];
    PlayTutorialAnimation();
}

float HowToPlay::BalloonX() const {
    return balloon != nullptr ? balloon->position().x : 0.0f;
}

void HowToPlay::PlayTutorialAnimation() {
    if (anim != nullptr && !currentAnimation.empty()) {
        anim->Play(currentAnimation);
    }
}

void HowToPlay::HowToPlayText() {
    popUp("How To Play !!!", false);
}

void HowToPlay::EndOfTutorial() {
    setTutorialFlag(false);
    BalloonController::instance->gravity = kLevelGravity;
    setWarnings(kLevelWarnings);
    popUp("You are Pro! Let's try it by Yourself.", true);
    ItemSpawner::instance->bossReleasingHTP = true;
    object().setActive(false);
    // Lowered so that the ending does not run again if the object is switched back on.
    endOfTutorial = false;
}

// The delayed call belongs to this component and outlives the deactivation of its object.
void HowToPlay::HTPBossDefeated() {
    GameManager::instance->SlowMotion();
    popUp("Woow. You're a talented ballon pilot.", true);
    after(kEndTutDelay, [this] { EndTut(); });
}

void HowToPlay::EndTut() {
    LvlLoader::instance->LoadMenu();
}

} // namespace updraft
