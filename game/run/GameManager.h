#pragma once

#include "platform/world/Component.h"
#include "platform/world/Routine.h"
#include "platform/world/SingleInstance.h"

#include <string>
#include <vector>

namespace updraft {

class WorldObject;

// Conducts one level run: the frame rate, the five-second start countdown, the pause menu (pause button,
// back key, the app losing focus), the short slow motion of dramatic moments, and the tutorial flag.
class GameManager : public Component, public SingleInstance<GameManager> {
public:
    WorldObject* pauseMenu = nullptr;
    WorldObject* startCountDown = nullptr;
    bool pause = false;
    // Game time since the screen was loaded, counted up to 3.
    float pauseTimer = 0.0f;
    bool canSlowDownTime = false;
    bool slowDownTime = false;
    float lerp = 0.0f;
    bool howToPlay = false;

    void onCreated() override;
    void onFirstFrame() override;
    void onFrame() override;
    void onFocusChanged(bool focused) override;
    void checkLoaded(std::vector<std::string>& problems) const override;

    void SlowMotion();
    void OnPauseBtnClick();
    void OnBackToGameBtnClick();
    void TurnOffPauseMenu();
    void StartCountDown();
    void ShowRewardedBalloon();
    void ShowRewardedDoubneGems();

    Routine StartCountDownCorr();

private:
    void BackKeyPause();
    void SlowMotionStep();
    // The pause button's conditions: not once a screen change has begun, not when already paused.
    bool CanOpenPauseMenu() const;

    RoutineHandle countDown_;
};

} // namespace updraft
