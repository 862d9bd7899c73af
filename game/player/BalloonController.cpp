/*
 * Flies the balloon frame by frame. Left, Right, MoveUp and MoveDown only set state: a target lane
 * in posNum, or a boost with a direction. onFrame then moves the balloon toward that state, and
 * Rotation tilts it and sets the side engine after the move. While balloonAlive is false, wreck
 * takes over and silences the engines. The engine switches are called on nearly every active
 * frame, so they must be harmless to repeat, and where several run in one frame the last one
 * decides the side flames' simulation space.
 */
#include "game/player/BalloonController.h"

#include "game/boss/Companion.h"
#include "game/run/PrefKeys.h"
#include "platform/core/Motion.h"
#include "platform/media/ParticleEffect.h"
#include "platform/media/SoundSource.h"
#include "platform/prefs/PrefStore.h"
#include "platform/world/Time.h"
#include "platform/world/WorldObject.h"

#include <algorithm>
#include <limits>

namespace updraft {

namespace {

constexpr size_t kLanes = 3;
// Level 0 is an engine without upgrades, so the eight levels on sale need nine entries.
constexpr size_t kEngineLevels = 9;
constexpr float kStartTime = 5.0f;
// A tilt or a straightening completes in 0.5 s.
constexpr float kTiltRate = 2.0f;
constexpr float kLeftTilt = -5.0f;
constexpr float kRightTilt = 5.0f;
constexpr float kReturnDelay = 2.0f;
constexpr float kMainFlameOn = 200.0f;
constexpr float kMainFlameIdle = 30.0f;
constexpr float kSideFlameOn = 20.0f;
constexpr float kSideFlameIdle = 3.0f;

// A level beyond the table (a damaged save, say) takes the nearest entry rather than reading past it.
float tableEntry(const std::vector<float>& table, int level, float fallback) {
    // This has to come before the clamp: an empty table would give a last index of -1, and
    // std::clamp requires its lower bound not to exceed the upper.
    if (table.empty()) {
        return fallback;
    }
    // With nine entries the last index is 8, so level 12 reads entry 8 and level -1 reads entry 0.
    const int last = static_cast<int>(table.size()) - 1;
    return table[static_cast<size_t>(std::clamp(level, 0, last))];
}

void setRate(const std::vector<ParticleEffect*>& effects, size_t index, float rate) {
    if (index < effects.size() && effects[index] != nullptr) {
        effects[index]->emissionRate = rate;
    }
}

// The engine sounds loop: switching one on again must not restart it from the beginning.
void soundOn(SoundSource* sound) {
    if (sound != nullptr && !sound->isPlaying()) {
        sound->Play();
    }
}

void soundOff(SoundSource* sound) {
    if (sound != nullptr) {
        sound->Stop();
    }
}

} // namespace

void BalloonController::onCreated() {
    registerInstance();
}

void BalloonController::onFirstFrame() {
    engineLvl = PrefStore::current().getInt(PrefKeys::EngineLvl, 0);
    balloonAlive = true;
    // Arms the one return to the middle lane that wreck performs.
    oneTimeReset = true;
    posNum = 1;
    SetPerformance();
}

void BalloonController::onFrame() {
    // While the timer is above 0 neither flight nor wreck handling runs. ResetStartTimer therefore
    // holds the balloon still for another five seconds.
    startTimer -= Time::deltaTime();
    if (startTimer > 0.0f) {
        return;
    }
    if (balloonAlive) {
        fly();
    } else {
        wreck();
    }
}

void BalloonController::fly() {
    Vec3 p = object().position();
    // At speed 0.85 and a frame of 0.02 s the step is 0.017 units. The move comes before Rotation,
    // which compares the new x with the lane.
    p.x = moveToward(p.x, laneX(posNum), horSpeed * Time::deltaTime());
    object().setPosition(p);
    if (boost) {
        boostStep();
    } else {
        sink();
    }
}

void BalloonController::boostStep() {
    const float dt = Time::deltaTime();
    const float y = object().position().y;
    boostTimer += dt;
    if (boostUp) {
        // The limit is tested before the move, so the balloon can pass the ceiling by up to one
        // step. Once there it stops climbing, but the boost keeps running, flames included, until
        // its time is up.
        if (y < topY()) {
            climb(verSpeed * dt);
            MainEngineSwitch(true);
            SideDoubleEngineSwitch(false);
        }
    } else if (y > bottomY()) {
        climb(-verSpeed * dt);
        MainEngineSwitch(false);
        SideDoubleEngineSwitch(true);
    }
    if (boostTimer > boostTime) {
        // The order matters for the side flames: this call puts them in world space, and
        // MainEngineSwitch(false) below puts them back in local space.
        SideDoubleEngineSwitch(false);
        boost = false;
        boostTimer = 0.0f;
        MainEngineSwitch(false);
        soundOff(engineDouble);
    }
    Rotation();
}

void BalloonController::sink() {
    if (object().position().y > bottomY()) {
        // Without a boost the balloon drifts down at the constant speed in gravity, 0.35 units per
        // second by default, with no acceleration.
        climb(-gravity * Time::deltaTime());
    }
    MainEngineSwitch(false);
    soundOff(engineDouble);
    Rotation();
}

// Destroyed: the engines go quiet and, after the first destruction only, the balloon waits in the
// middle lane at height 0 for its recovery.
void BalloonController::wreck() {
    if (!oneTimeReset) {
        enginesOff();
        return;
    }
    boost = false;
    enginesOff();
    resetTimer += Time::deltaTime();
    if (resetTimer > kReturnDelay) {
        // The target lane is reset along with the position; otherwise a lane change cut short by
        // the hit would carry on after recovery.
        posNum = 1;
        object().setPosition({laneX(1), 0.0f, object().position().z});
        oneTimeReset = false;
    }
}

void BalloonController::enginesOff() {
    MainEngineSwitch(false);
    SideEngineSwitch(false, false);
    SideDoubleEngineSwitch(false);
}

// The lanes, the ceiling and the floor are the level's; the engine tables must cover every engine level.
void BalloonController::checkLoaded(std::vector<std::string>& problems) const {
    if (horPos.size() != kLanes || std::find(horPos.begin(), horPos.end(), nullptr) != horPos.end()) {
        problems.push_back("horPos needs three lane anchors, left to right");
    }
    if (top == nullptr || bottom == nullptr) {
        problems.push_back("top and bottom (the ceiling and the floor) are required");
    }
    for (const std::vector<float>* table : {&horSpeedArray, &verSpeedArray, &boostTimeArray}) {
        if (table->size() != kEngineLevels) {
            problems.push_back(
                "horSpeedArray, verSpeedArray and boostTimeArray need one entry for each of the "
                "engine levels 0 .. 8");
            // The message names all three tables, so one report is enough however many have the
            // wrong size.
            break;
        }
    }
}

void BalloonController::Left() {
    if (!balloonAlive) {
        return;
    }
    beginLaneChange();
    // Lane 2 as the target does not mean the balloon is there yet. At x = 0.4 the next lane to the
    // left is the middle one, but at x = -0.3 it has not reached the middle, so it turns back to
    // lane 0. The test assumes a middle anchor at x = 0.
    if (posNum == 2) {
        posNum = object().position().x >= 0.0f ? 1 : 0;
        moveCompanion(2);
    } else {
        posNum = 0;
        moveCompanion(1);
    }
    oneTime = true;
}

void BalloonController::Right() {
    if (!balloonAlive) {
        return;
    }
    beginLaneChange();
    if (posNum == 0) {
        // Still crossing the middle from the right: the next lane to the right is the far one.
        posNum = object().position().x > 0.0f ? 2 : 1;
        moveCompanion(0);
    } else {
        posNum = 2;
        moveCompanion(1);
    }
    oneTime = true;
}

void BalloonController::beginLaneChange() {
    // Clearing resetRotation lets the tilt take over even during a boost, and restarting the blend
    // from the current angle avoids a jump when the balloon is already tilted.
    resetRotation = false;
    lerpRot = 0.0f;
    oldRotZ = object().rotation();
    // The companion is optional: a level may hold none.
    if (Companion::instance != nullptr) {
        Companion::instance->hide = false;
    }
}

// The companion keeps to a lane point beside the balloon's new lane.
void BalloonController::moveCompanion(int lanePoint) {
    if (Companion::instance != nullptr) {
        Companion::instance->ChangePosition(lanePoint);
    }
}

void BalloonController::MoveUp() {
    if (!balloonAlive || object().position().y >= topY()) {
        return;
    }
    // Restarting the timer gives a full boost each time, so a call during a descent turns it into
    // a complete climb.
    boostTimer = 0.0f;
    // Makes the balloon straighten even if it is still crossing lanes. Rotation clears this on
    // arrival, and a new lane change clears it sooner.
    resetRotation = true;
    boost = true;
    boostUp = true;
}

void BalloonController::MoveDown() {
    if (!balloonAlive || object().position().y <= bottomY()) {
        return;
    }
    boostTimer = 0.0f;
    resetRotation = true;
    boost = true;
    boostUp = false;
}

void BalloonController::SetPerformance() {
    // Each value doubles as its own fallback, so an empty table leaves the current setting. With
    // the defaults, level 0 climbs 0.85 * 1.5 = 1.275 units per boost and level 8 climbs 1.6 * 1.3
    // = 2.08.
    horSpeed = tableEntry(horSpeedArray, engineLvl, horSpeed);
    verSpeed = tableEntry(verSpeedArray, engineLvl, verSpeed);
    boostTime = tableEntry(boostTimeArray, engineLvl, boostTime);
    leftRot = kLeftTilt;
    rightRot = kRightTilt;
    if (sideEnginesGO != nullptr) {
        sideEnginesGO->setActive(true);
    }
}

void BalloonController::ResetStartTimer() {
    startTimer = kStartTime;
}

void BalloonController::MainEngineSwitch(bool on) {
    // This changes the side flames' space, not that of the main flames.
    SwitchParticleSimSpaceWorldOn(on);
    setRate(mainEngines, 0, on ? kMainFlameOn : kMainFlameIdle);
    setRate(mainEngines, 1, on ? kMainFlameOn : kMainFlameIdle);
    if (on) {
        soundOn(engineSfxVer);
    } else {
        soundOff(engineSfxVer);
    }
}

void BalloonController::SideEngineSwitch(bool on, bool left) {
    // Switching the side engine off leaves the side flames' simulation space as it is.
    if (!on) {
        setRate(sideEngines, 0, kSideFlameIdle);
        setRate(sideEngines, 1, kSideFlameIdle);
        soundOff(engineSfxHor);
        return;
    }
    SwitchParticleSimSpaceWorldOn(false);
    // The flame opposite the direction of travel burns strong: moving left raises entry 1 and
    // leaves entry 0 idle.
    setRate(sideEngines, 0, left ? kSideFlameIdle : kSideFlameOn);
    setRate(sideEngines, 1, left ? kSideFlameOn : kSideFlameIdle);
    soundOn(engineSfxHor);
}

void BalloonController::SideDoubleEngineSwitch(bool on) {
    // World space when off, local when on, the reverse of MainEngineSwitch. In a descent
    // MainEngineSwitch(false) and this call with true agree on local; in a climb both choose
    // world.
    SwitchParticleSimSpaceWorldOn(!on);
    setRate(sideEngines, 0, on ? kSideFlameOn : kSideFlameIdle);
    setRate(sideEngines, 1, on ? kSideFlameOn : kSideFlameIdle);
    if (on) {
        soundOn(engineDouble);
    } else {
        soundOff(engineDouble);
    }
}

void BalloonController::SwitchParticleSimSpaceWorldOn(bool world) {
    for (ParticleEffect* flame : sideEngines) {
        if (flame != nullptr) {
            flame->simulationSpace = world ? "world" : "local";
        }
    }
    // A one-shot request: the first switch after the flag is set removes the side flames' existing
    // particles, and later switches leave them alone.
    if (!clearParticlesOnce) {
        return;
    }
    for (ParticleEffect* flame : sideEngines) {
        if (flame != nullptr) {
            flame->Clear();
        }
    }
    clearParticlesOnce = false;
}

void BalloonController::Rotation() {
    // Exact comparison on purpose: the horizontal step lands exactly on the anchor's x.
    const float x = object().position().x;
    const float target = laneX(posNum);
    // A missing anchor makes laneX return the balloon's own x, so the two are equal and the
    // balloon straightens.
    if (x != target && !resetRotation) {
        const bool towardLowerX = x > target;
        tiltToward(towardLowerX ? leftRot : rightRot);
        SideEngineSwitch(true, towardLowerX);
    } else {
        straighten();
    }
    if (x == target) {
        resetRotation = false;
    }
}

void BalloonController::tiltToward(float degrees) {
    // Arms straighten to take a fresh starting angle when this tilt ends.
    oneTime = true;
    // The blend grows by 2 per second, so it stands at 0.5 after 0.25 s and reaches 1 after 0.5 s.
    lerpRot += kTiltRate * Time::deltaTime();
    object().setRotation(lerpAngle(oldRotZ, degrees, lerpRot));
}

void BalloonController::straighten() {
    // Runs on the first straightening frame only. Repeating it each frame would restart the blend,
    // and skipping it would carry over the blend value left by the tilt.
    if (oneTime) {
        lerpRot = 0.0f;
        oldRotZ = object().rotation();
        oneTime = false;
    }
    lerpRot += kTiltRate * Time::deltaTime();
    object().setRotation(lerpAngle(oldRotZ, 0.0f, lerpRot));
    // During a boost the side flames belong to boostStep, which set them earlier in the same
    // frame; switching them off here would undo the descent's double flames.
    if (!boost) {
        SideEngineSwitch(false, false);
    }
}

void BalloonController::climb(float dy) {
    Vec3 p = object().position();
    p.y += dy;
    object().setPosition(p);
}

// A missing lane anchor holds the balloon where it is.
float BalloonController::laneX(int lane) const {
    if (lane >= 0 && static_cast<size_t>(lane) < horPos.size() &&
        horPos[static_cast<size_t>(lane)] != nullptr) {
        return horPos[static_cast<size_t>(lane)]->position().x;
    }
    return object().position().x;
}

// Without a ceiling or a floor in the level data the balloon is not held on that side.
float BalloonController::topY() const {
    // With infinity the test y < topY() holds at any finite height, so callers need no null check
    // of their own.
    return top != nullptr ? top->position().y : std::numeric_limits<float>::infinity();
}

float BalloonController::bottomY() const {
    return bottom != nullptr ? bottom->position().y : -std::numeric_limits<float>::infinity();
}

} // namespace updraft
