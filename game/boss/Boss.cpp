#include "game/boss/Boss.h"

#include "game/boss/BossFace.h"
#include "game/boss/MechanicalArms.h"
#include "game/hazards/DifficultyController.h"
#include "game/hazards/ItemSpawner.h"
#include "game/hazards/ObstacleSpawner.h"
#include "game/hazards/Pool.h"
#include "game/hazards/PoolKinds.h"
#include "game/player/BalloonCollisions.h"
#include "game/player/BalloonController.h"
#include "game/run/PrefKeys.h"
#include "game/run/ScoreManager.h"
#include "game/tutorial/HowToPlay.h"
#include "game/tutorial/InfoTextPopUp.h"
#include "platform/core/Motion.h"
#include "platform/core/Random.h"
#include "platform/media/Image.h"
#include "platform/prefs/PrefStore.h"
#include "platform/world/Time.h"
#include "platform/world/WorldObject.h"

#include <algorithm>
#include <cmath>

namespace updraft {

namespace {

constexpr int kTopAnchors = 3;
constexpr int kSideAnchors = 2;
constexpr int kGuns = 2;
constexpr float kArrival = 0.02f;
constexpr int kShotsPerHopping = 4;
constexpr Vec3 kHover{0.0f, -2.0f, 0.0f};
constexpr float kSpinRate = 200.0f;
constexpr float kSpikeRate = 0.5f;
constexpr float kFullTurn = 360.0f;
constexpr float kSpikeLength = 4.5f;
constexpr float kArmingTime = 1.2f;
constexpr float kFiringTime = 3.0f;
constexpr float kFoldingTime = 1.2f;
constexpr float kVolleyEvery = 0.8f;
constexpr Vec3 kMuzzle{0.0f, 0.6f, 1.0f};
constexpr float kSweepRate = 10.0f;
constexpr float kFlashTime = 1.0f;
constexpr float kRecoverDelay = 4.0f;
constexpr const char* kHardMode = "Hard Mode Activated !!!";

bool balloonAlive() {
    return BalloonController::instance->balloonAlive;
}

bool howToPlay() {
    return BalloonCollisions::instance->howToPlay;
}

MechanicalArms* arms() {
    return MechanicalArms::instance;
}

void spawn(int kind, Vec3 at) {
    Pool::instance->SpawnPooledObject(kind, at);
}

// Takes `current` out of `list`, draws one of the others and puts `current` back at the end, so that a
// draw never repeats the value it replaces.
int drawAnother(std::vector<int>& list, int current) {
    auto at = std::find(list.begin(), list.end(), current);
    if (at != list.end()) {
        list.erase(at);
    }
    const int next = list[static_cast<size_t>(Random::range(0, static_cast<int>(list.size())))];
    list.push_back(current);
    return next;
}

Color opaque(Color c) {
    c.a = 1.0f;
    return c;
}

} // namespace

void Boss::onCreated() {
    registerInstance();
}

void Boss::checkLoaded(std::vector<std::string>& problems) const {
    if (topPos.size() < kTopAnchors) {
        problems.push_back("topPos needs 3 anchors, has " + std::to_string(topPos.size()));
    }
    if (leftPos.size() < kSideAnchors) {
        problems.push_back("leftPos needs at least 2 anchors, has " + std::to_string(leftPos.size()));
    }
    const MechanicalArms* a = object().getComponentInChildren<MechanicalArms>();
    if (guns.size() != kGuns) {
        problems.push_back("guns needs 2 objects, has " + std::to_string(guns.size()));
    } else if (a != nullptr && a->guns != guns) {
        problems.push_back("guns must be the same two objects as the MechanicalArms' guns");
    }
    if (!(bossfightTimer > 0.0f) || !(speed > 0.0f)) {
        problems.push_back("bossfightTimer and speed must be above 0");
    }
    // The bar is not required: it lives in the HUD, another template, which a template check cannot see.
    if (mainThorn == nullptr || thorns == nullptr) {
        problems.push_back("mainThorn and thorns are required");
    }
    if (star == nullptr) {
        problems.push_back("star is required");
    }
}

// A boss active in its screen's file is activated while the screen loads, before the spawners may exist.
void Boss::onActivated() {
    if (!activatedBefore_) {
        activatedBefore_ = true;
        FirstActivation();
    }
    setActive(bossTimeBarGO, true);
    setActive(bossVfx, true);
    if (ObstacleSpawner::instance != nullptr) {
        ObstacleSpawner::instance->StopAllAtacks();
    }
    defeated = false;
    behaviousZero = true;
    if (ItemSpawner::instance != nullptr) {
        ItemSpawner::instance->bossfight = true;
    }
}

void Boss::FirstActivation() {
    SetBossDifficulty();
    storedTime = bossfightTimer;
    if (bossTimeBar != nullptr) {
        startBarColor = bossTimeBar->color;
    }
    firstShow = true;
}

void Boss::onDeactivated() {
    bossfightTimer = storedTime;
}

void Boss::SetBossDifficulty() {
    const int engineLvl = PrefStore::current().getInt(PrefKeys::EngineLvl);
    if (engineLvl < 2) {
        difficulty = 1;
        verticalFreedom = -3;
        hurtAmount = 10.0f;
    } else if (engineLvl < 4) {
        difficulty = 2;
        verticalFreedom = -4;
        hurtAmount = 8.0f;
    } else {
        difficulty = 3;
        verticalFreedom = -5;
        hurtAmount = 6.0f;
    }
}

void Boss::onFrame() {
    startTimer -= Time::deltaTime();
    if (startTimer < 0.0f) {
        if (!balloonAlive()) {
            WaitingForBalloonRecover();
        } else {
            Fight();
        }
    }
    BarFlash();
}

void Boss::Fight() {
    if (defeated) {
        ItemSpawner::instance->bossfight = false;
        OutOfView();
    } else {
        bossfightTimer -= Time::deltaTime();
        if (bossfightTimer > 0.0f) {
            ShowTime(std::fabs(bossfightTimer / storedTime));
            bossRecover ? AfterNonDeadlyHit() : ChooseAtk();
        } else {
            DefeatedByTime();
        }
    }
    if (canRotate) {
        ThornsRotation();
    }
}

// For one second after a hit the bar sweeps between its colour and hurtColor every 0.1 s. changeColor
// keeps its value from one flash to the next.
void Boss::BarFlash() {
    if (!hurtNotif) {
        return;
    }
    const float dt = Time::deltaTime();
    hurtBarTimer += dt;
    bool sweepBack = !changeColor;
    if (changeColor) {
        lerpColor2 = 0.0f;
        lerpColor1 += kSweepRate * dt;
        TintBar(opaque(lerpColor(startBarColor, hurtColor, clamp01(lerpColor1))));
        if (lerpColor1 >= 1.0f) {
            changeColor = false;
            sweepBack = true;
        }
    }
    if (sweepBack) {
        lerpColor1 = 0.0f;
        lerpColor2 += kSweepRate * dt;
        TintBar(opaque(lerpColor(hurtColor, startBarColor, clamp01(lerpColor2))));
        if (lerpColor2 >= 1.0f) {
            changeColor = true;
        }
    }
    if (hurtBarTimer > kFlashTime) {
        TintBar(startBarColor);
        hurtBarTimer = 0.0f;
        hurtNotif = false;
    }
}

void Boss::ChooseAtk() {
    if (!atacking) {
        ranPos = Random::range(0, kTopAnchors);
        BehaviourNumGenerator();
        phase = 0;
        atacking = true;
    }
    switch (behaviourNum) {
    case 0:
        FirstAtk();
        break;
    case 1:
        SecondAtk();
        break;
    default:
        ThirdAtk();
        break;
    }
}

void Boss::BehaviourNumGenerator() {
    if (behaviousZero) {
        behaviourNum = 0;
        behaviousZero = false;
        return;
    }
    behaviourNum = drawAnother(behaviourList, behaviourNum);
}

void Boss::FirstAtk() {
    canRotate = true;
    ChangeFace(behaviourNum);
    if (!MoveTo(TopPoint(posNum) + distanceFromTop)) {
        return;
    }
    posNum = drawAnother(positionList, posNum);
    // -2 down to verticalFreedom + 1: always -2 at difficulty 1.
    distanceFromTop.y = static_cast<float>(Random::range(verticalFreedom + 1, -1));
    FirstAtkStop();
}

// Before the first defeat one stop in three stays silent; the attack still ends only after four shots.
void Boss::FirstAtkStop() {
    if (firstShow && Random::range(0, 3) == 0) {
        return;
    }
    Fire(object().position());
    ++projCounter;
    if (projCounter == kShotsPerHopping) {
        projCounter = 0;
        thorns->setLocalRotation(0.0f);
        atacking = false;
    }
}

void Boss::Fire(Vec3 at) {
    spawn(PoolKinds::BossProjectile, at);
}

void Boss::SecondAtk() {
    const float dt = Time::deltaTime();
    switch (phase) {
    case 0:
        distanceFromTop = kHover;
        if (MoveTo(TopPoint(1) + kHover)) {
            phase = 1;
        }
        break;
    case 1:
        canRotate = false;
        thorns->setLocalRotation(0.0f);
        if (MoveTo(Vec3{TopPoint(1).x, leftPos[1]->position().y, 0.0f})) {
            phase = 2;
        }
        break;
    case 2:
        ChangeFace(1);
        SecondAtkGrow(kSpikeRate * dt);
        if (mainThorn->localScale().x == kSpikeLength) {
            phase = 3;
        }
        break;
    default:
        ChangeFace(0);
        MoveTo(TopPoint(1) + distanceFromTop);
        SecondAtkGrow(-kSpikeRate * dt);
        if (mainThorn->localScale().x == 1.0f) {
            phase = 0;
            atacking = false;
        }
        break;
    }
}

// The ring turns once and the spike stretches to 4.5 times its length as `lerp` goes from 0 to 1.
void Boss::SecondAtkGrow(float amount) {
    lerp += amount;
    thorns->setLocalRotation(updraft::lerp(0.0f, kFullTurn, lerp));
    mainThorn->setLocalScale(Vec3{updraft::lerp(1.0f, kSpikeLength, lerp), 1.0f, 1.0f});
}

// The steps fall through: one that finishes lets the next begin in the same frame.
void Boss::ThirdAtk() {
    if (phase == 0) {
        ChangeFace(2);
        distanceFromTop = kHover;
        if (!MoveTo(TopPoint(ranPos) + kHover)) {
            return;
        }
        phase = 1;
    }
    if (phase == 1) {
        ThirdAtkArming();
    }
    if (phase == 2) {
        ThirdAtkFiring();
    }
    if (phase == 3) {
        ThirdAtkFolding();
    }
}

void Boss::ThirdAtkArming() {
    canRotate = false;
    if (arms() != nullptr) {
        arms()->SetHands(ranPos);
    }
    phaseTimer += Time::deltaTime();
    if (phaseTimer > kArmingTime) {
        phase = 2;
        phaseTimer = 0.0f;
    }
}

// shootRateTimer is not cleared here, so a volley may come early after a third attack cut short.
void Boss::ThirdAtkFiring() {
    const float dt = Time::deltaTime();
    phaseTimer += dt;
    if (phaseTimer < kFiringTime) {
        shootRateTimer += dt;
        if (shootRateTimer > kVolleyEvery) {
            for (WorldObject* gun : guns) {
                Fire(gun->position() - kMuzzle);
            }
            shootRateTimer = 0.0f;
        }
    }
    if (phaseTimer > kFiringTime) {
        phase = 3;
        if (arms() != nullptr) {
            arms()->ResetLerps();
        }
        phaseTimer = 0.0f;
    }
}

void Boss::ThirdAtkFolding() {
    if (arms() != nullptr) {
        arms()->HideHands();
    }
    phaseTimer += Time::deltaTime();
    if (phaseTimer > kFoldingTime) {
        phaseTimer = 0.0f;
        atacking = false;
    }
}

void Boss::ThornsRotation() {
    const float x = object().position().x;
    const float anchorX = TopPoint(posNum).x;
    const float turn = kSpinRate * Time::deltaTime();
    if (x < anchorX) {
        thorns->setLocalRotation(thorns->localRotation() + turn);
    } else if (x > anchorX) {
        thorns->setLocalRotation(thorns->localRotation() - turn);
    }
}

void Boss::onBeginTouch(WorldObject& other) {
    if (other.compareTag("Blow") || other.compareTag("Thorn")) {
        GetHit();
    }
}

void Boss::GetHit() {
    lerp = 0.0f;
    hurtNotif = true;
    ChangeFace(1);
    spawn(PoolKinds::Explosion, object().position());
    if (arms() != nullptr) {
        arms()->ResetLerps();
    }
    bossRecover = true;
    bossfightTimer -= hurtAmount;
}

// Whatever attack was under way is abandoned; the next frame after arriving draws a fresh one.
void Boss::AfterNonDeadlyHit() {
    const bool arrived = MoveTo(TopPoint(1));
    FoldUp();
    if (arrived) {
        atacking = false;
        bossRecover = false;
    }
}

void Boss::FoldUp() {
    if (arms() != nullptr) {
        arms()->HideHands();
    }
    mainThorn->setLocalScale(Vec3{1.0f, 1.0f, 1.0f});
    object().setRotation(0.0f);
}

void Boss::DefeatedByTime() {
    const Vec3 at = object().position();
    Pool::instance->SpawnGemReward(ScoreManager::instance->bossKillReward, at);
    spawn(PoolKinds::Explosion, at);
    ReleaseStar();
    if (firstShow && !howToPlay()) {
        InfoTextPopUp::instance->ShowPopUpText(kHardMode, false);
    }
    if (howToPlay() && HowToPlay::instance != nullptr) {
        HowToPlay::instance->HTPBossDefeated();
    }
    DifficultyController::instance->DifficultyChangedByBoss();
    ObstacleSpawner::instance->StartAllAtacks();
    setActive(bossTimeBarGO, false);
    setActive(bossVfx, false);
    ItemSpawner::instance->TurnOnBossTimer();
    firstShow = false;
    defeated = true;
}

// Once released the star belongs to itself and is destroyed when collected, so the boss forgets it.
void Boss::ReleaseStar() {
    const bool canSpawnStar = ItemSpawner::instance->canSpawnStar;
    if (star == nullptr || !canSpawnStar || howToPlay()) {
        return;
    }
    star->setParent(nullptr);
    star->setActive(true);
    star = nullptr;
}

// Neither the defeat nor the leaving clears the attack under way: the next appearance finishes it first.
void Boss::OutOfView() {
    if (MoveTo(TopPoint(1))) {
        object().setActive(false);
    }
}

// A beaten boss's fight is over even when the balloon falls while it leaves; otherwise the balloon's
// recovery would bring it back for a fight it has already lost.
void Boss::WaitingForBalloonRecover() {
    if (defeated) {
        ItemSpawner::instance->bossfight = false;
    }
    const bool arrived = MoveTo(TopPoint(1));
    FoldUp();
    if (arrived) {
        startTimer = kRecoverDelay;
        bossfightTimer = storedTime;
        atacking = false;
        object().setActive(false);
    }
}

void Boss::ShowTime(float fraction) const {
    if (bossTimeBar != nullptr) {
        bossTimeBar->fillAmount = fraction;
    }
}

void Boss::TintBar(Color color) const {
    if (bossTimeBar != nullptr) {
        bossTimeBar->color = color;
    }
}

bool Boss::MoveTo(Vec3 target) {
    object().setPosition(moveToward(object().position(), target, speed * Time::deltaTime()));
    return distance(object().position(), target) < kArrival;
}

Vec3 Boss::TopPoint(int index) const {
    return topPos[static_cast<size_t>(index)]->position();
}

void Boss::ChangeFace(int face) const {
    // The boss face comes switched off with the fight, so it can't be asked for when the screen loads.
    if (BossFace::instance != nullptr) {
        BossFace::instance->ChangeBossFace(face);
    }
}

} // namespace updraft
