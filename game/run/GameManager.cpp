#include "game/run/GameManager.h"

#include "game/hazards/ObstacleSpawner.h"
#include "game/player/BalloonController.h"
#include "game/player/DragControl.h"
#include "game/presentation/AudioManager.h"
#include "game/run/Fader.h"
#include "game/services/AdsManager.h"
#include "platform/core/Motion.h"
#include "platform/world/Input.h"
#include "platform/world/Time.h"
#include "platform/world/WorldObject.h"

namespace updraft {

namespace {

constexpr float kCountDownSeconds = 5.0f;
constexpr float kPauseTimerLimit = 3.0f;
// The back key is ignored in the first second of a screen.
constexpr float kBackKeyDelay = 1.0f;
constexpr float kSlowScale = 0.2f;
constexpr float kSlowMotionEnd = 0.9f;
constexpr int kRewardContinue = 2;
constexpr int kRewardDoubleGems = 3;

void soundEffectsOn() {
    // A screen need not carry an audio manager; the one that lives on came with an earlier screen.
    if (AudioManager::instance != nullptr) {
        AudioManager::instance->PauseSoundOn();
    }
}

void soundEffectsOff() {
    // A screen need not carry an audio manager; the one that lives on came with an earlier screen.
    if (AudioManager::instance != nullptr) {
        AudioManager::instance->PauseSoundOff();
    }
}

bool balloonAlive() {
    return BalloonController::instance->balloonAlive;
}

bool faderAllowsPause() {
    return Fader::instance->canPause;
}

// With no video ready the manager does nothing, and the continue menu stays up.
void askForVideo(int reward) {
    if (AdsManager::instance != nullptr) {
        AdsManager::instance->SetReward(reward);
        AdsManager::instance->ShowRewarded();
    }
}

} // namespace

void GameManager::onCreated() {
    registerInstance();
}

void GameManager::checkLoaded(std::vector<std::string>& problems) const {
    if (pauseMenu == nullptr || startCountDown == nullptr) {
        problems.push_back("pauseMenu and startCountDown are required");
    }
}

void GameManager::onFirstFrame() {
    Time::setTargetFrameRate(60);
    // The app may have lost focus before this frame; a paused run keeps its effects muted.
    if (!pause) {
        soundEffectsOn();
    }
    countDown_ = startRoutine(StartCountDownCorr());
}

void GameManager::onFrame() {
    if (pauseTimer < kPauseTimerLimit) {
        pauseTimer += Time::deltaTime();
    }
    BackKeyPause();
    if (canSlowDownTime && !pause) {
        SlowMotionStep();
    }
}

void GameManager::BackKeyPause() {
    if (Input::backDown() && balloonAlive() && pauseTimer > kBackKeyDelay && faderAllowsPause() && !pause) {
        OnPauseBtnClick();
    }
}

void GameManager::SlowMotionStep() {
    if (slowDownTime) {
        Time::setTimeScale(kSlowScale);
        slowDownTime = false;
        return;
    }
    lerp += Time::deltaTime();
    Time::setTimeScale(updraft::lerp(kSlowScale, 1.0f, lerp));
    if (lerp >= kSlowMotionEnd) {
        lerp = 0.0f;
        Time::setTimeScale(1.0f);
        canSlowDownTime = false;
        slowDownTime = false;
    }
}

// Losing the player's attention pauses the run as the pause button would; only the resume button
// brings it back, so regaining focus does nothing.
void GameManager::onFocusChanged(bool focused) {
    if (!focused && CanOpenPauseMenu()) {
        OnPauseBtnClick();
    }
}

bool GameManager::CanOpenPauseMenu() const {
    return !pause && faderAllowsPause();
}

void GameManager::SlowMotion() {
    canSlowDownTime = true;
    slowDownTime = true;
}

void GameManager::OnPauseBtnClick() {
    pause = true;
    setActive(pauseMenu, true);
    soundEffectsOff();
    Time::setTimeScale(0.0f);
}

void GameManager::OnBackToGameBtnClick() {
    pause = false;
    Time::setTimeScale(1.0f);
    soundEffectsOn();
    setActive(pauseMenu, false);
}

void GameManager::TurnOffPauseMenu() {
    pause = false;
    setActive(pauseMenu, false);
}

// A recovery inside a running countdown starts it over, so the display stays up for the full 5 s.
void GameManager::StartCountDown() {
    stopRoutine(countDown_);
    countDown_ = startRoutine(StartCountDownCorr());
}

void GameManager::ShowRewardedBalloon() {
    askForVideo(kRewardContinue);
}

void GameManager::ShowRewardedDoubneGems() {
    askForVideo(kRewardDoubleGems);
}

Routine GameManager::StartCountDownCorr() {
    DragControl::instance->ResetStartTimer();
    BalloonController::instance->ResetStartTimer();
    ObstacleSpawner::instance->ResetStartTimer();
    setActive(startCountDown, true);
    co_await wait(kCountDownSeconds);
    setActive(startCountDown, false);
}

} // namespace updraft
