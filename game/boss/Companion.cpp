#include "game/boss/Companion.h"

#include "game/player/BalloonCollisions.h"
#include "game/player/BalloonController.h"
#include "game/player/Face.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/SoundIds.h"
#include "game/run/GameManager.h"
#include "game/run/PrefKeys.h"
#include "platform/core/Motion.h"
#include "platform/core/Random.h"
#include "platform/media/Animator.h"
#include "platform/media/ParticleEffect.h"
#include "platform/media/Sprite.h"
#include "platform/prefs/PrefStore.h"
#include "platform/world/Time.h"
#include "platform/world/WorldObject.h"

#include <algorithm>
#include <cmath>

namespace updraft {

namespace {

constexpr size_t kLanes = 3;
constexpr float kTutorialRecoverTime = 5.0f;
constexpr float kLaneSmoothTime = 0.4f;
constexpr float kHideSmoothTime = 0.1f;
constexpr float kDiveSmoothTime = 0.05f;
constexpr float kBurstDistance = 0.2f;
constexpr float kDiveWait = 0.3f;
constexpr float kBlastTime = 1.0f;
constexpr float kMiddleBand = 0.4f;
constexpr int kFrontOrder = 4;
constexpr int kFrontTrailOrder = 3;
constexpr int kBehindOrder = -1;
constexpr int kBehindTrailOrder = -2;

bool balloonAlive() {
    return BalloonController::instance->balloonAlive;
}

int balloonLane() {
    return BalloonController::instance->posNum;
}

// The tutorial flag comes from the screen's data, so it holds from the first frame on.
bool howToPlay() {
    return BalloonCollisions::instance->howToPlay;
}

void play(ParticleEffect* effect, bool on) {
    if (effect == nullptr) {
        return;
    }
    if (on) {
        effect->Play();
    } else {
        effect->Stop();
    }
}

void show(Sprite* sprite, bool shown) {
    if (sprite != nullptr) {
        sprite->setEnabled(shown);
    }
}

} // namespace

void Companion::onCreated() {
    registerInstance();
}

void Companion::checkLoaded(std::vector<std::string>& problems) const {
    if (balloon == nullptr || hidePosition == nullptr) {
        problems.push_back("balloon and hidePosition are required");
    }
    if (horPos.size() < kLanes) {
        problems.push_back("horPos needs 3 lane points, has " + std::to_string(horPos.size()));
    }
    if (blowRadiusGO == nullptr) {
        problems.push_back("blowRadiusGO (the blast) is required");
    }
    if (recoverTimes.empty()) {
        problems.push_back("recoverTimes needs an entry for each upgrade level");
    }
}

void Companion::onFirstFrame() {
    standBy = true;
    corrOnce = true;
    setActive(blowRadiusGO, false);
    SetRecoverTime();
    if (object().activeSelf()) {
        ChangePosition(2);
    }
}

// A stored level outside the table reads its nearest entry; level 0 has no companion in this run.
void Companion::SetRecoverTime() {
    if (howToPlay()) {
        recoverTime = kTutorialRecoverTime;
        return;
    }
    const int level = PrefStore::current().getInt(PrefKeys::CompanionRecoverTime);
    if (level <= 0) {
        object().setActive(false);
        return;
    }
    const int last = static_cast<int>(recoverTimes.size()) - 1;
    recoverTime = recoverTimes[static_cast<size_t>(std::min(level, last))];
}

void Companion::onFrame() {
    if (!balloonAlive()) {
        // The companion bursts with the balloon, without a blast.
        if (corrOnce) {
            startRoutine(Explosion());
        }
        return;
    }
    if (standBy && !hide) {
        const float laneX = horPos[static_cast<size_t>(posNum)]->position().x;
        MoveToward(Vec3{laneX, balloon->position().y, 0.0f}, kLaneSmoothTime);
    } else if (standBy) {
        MoveToward(hidePosition->position(), kHideSmoothTime);
    } else {
        Dive();
    }
}

// The recharge counts from the command, not from the explosion.
void Companion::Dive() {
    const Vec3 target = balloon->position();
    MoveToward(target, kDiveSmoothTime);
    if (distance(object().position(), target) < kBurstDistance && corrOnce) {
        startRoutine(Explosion());
    }
    recoverTimer += Time::deltaTime();
    if (recoverTimer > recoverTime) {
        Recover();
    }
}

void Companion::MoveToward(Vec3 target, float smoothTime) {
    object().setPosition(smoothDamp(object().position(), target, velocity, smoothTime, Time::deltaTime()));
}

Routine Companion::Explosion() {
    corrOnce = false;
    show(rend, false);
    play(Vfx01Tail, false);
    play(Vfx02, true);
    co_await wait(kDiveWait);
    if (balloonAlive()) {
        GameManager::instance->SlowMotion();
        // A screen need not carry an audio manager; the one that lives on came with an earlier screen.
        if (AudioManager::instance != nullptr) {
            AudioManager::instance->PlaySound(SoundIds::CompanionBlast);
        }
        setActive(blowRadiusGO, true);
        if (radius != nullptr) {
            radius->Play("RadiusBlow");
        }
        Face::instance->SetFace(1);
    }
    play(Vfx03, true);
    co_await wait(kBlastTime);
    setActive(blowRadiusGO, false);
}

void Companion::Atack() {
    standBy = false;
}

void Companion::Recover() {
    recoverTimer = 0.0f;
    standBy = true;
    show(rend, true);
    play(Vfx02, false);
    play(Vfx03, false);
    play(Vfx01Tail, true);
    corrOnce = true;
    if (balloonLane() != 1) {
        ChangePosition(1);
    } else {
        ChangePosition(Random::range(0, 2) == 0 ? 0 : 2);
    }
}

// Lane point 1 draws in front of the balloon, the outer ones behind it.
void Companion::ChangePosition(int newPos) {
    if (hide || newPos < 0 || static_cast<size_t>(newPos) >= horPos.size()) {
        return;
    }
    posNum = newPos;
    const bool front = newPos == 1;
    if (rend != nullptr) {
        rend->sortingOrder = front ? kFrontOrder : kBehindOrder;
    }
    if (tail != nullptr) {
        tail->sortingOrder = front ? kFrontTrailOrder : kBehindTrailOrder;
    }
}

void Companion::onBeginTouch(WorldObject& other) {
    const bool hazard = other.compareTag("Enemy") || other.compareTag("Cliff") ||
                        other.compareTag("BalloonBomb") || other.compareTag("Boss");
    // Diving, recharging or burst with the balloon, the companion is out of harm's way.
    if (hazard && standBy && corrOnce) {
        Duck(other);
    }
}

// A second touch while ducked sends it back to a lane, away from the hazard when the balloon is central.
void Companion::Duck(const WorldObject& hazard) {
    if (!hide) {
        hide = true;
        return;
    }
    hide = false;
    int lane = 1;
    if (std::fabs(balloon->position().x) < kMiddleBand) {
        lane = hazard.position().x > object().position().x ? 0 : 2;
    }
    ChangePosition(lane);
}

} // namespace updraft
