#pragma once

#include "platform/world/Component.h"
#include "platform/world/SingleInstance.h"

#include <string>
#include <vector>

namespace updraft {

class Animator;
class CapsuleArea;
class WorldObject;

// The guided tutorial: thirteen timed waves, each announced by a hand hint showing the swipe, then the
// thorns and the shield offered until the player has used each. The shield's first hit ends the guided
// part; the screen then plays on as a level whose boss, once beaten, leads back to the menu.
class HowToPlay : public Component, public SingleInstance<HowToPlay> {
public:
    // The hand hint; its states are the five names of animNames.
    Animator* anim = nullptr;
    WorldObject* balloon = nullptr;
    // Where the power-up step's enemies appear; entry 1 is also where the items appear.
    std::vector<WorldObject*> positions;
    // The balloon's hit area, off until the shield step sends enemies at it.
    CapsuleArea* balloonCollider = nullptr;
    std::vector<std::string> animNames{"Left", "Right", "Up", "Down", "DoubleTap"};
    std::string currentAnimation;
    bool topAtack = false;
    bool sideAtack = false;
    int changeAtackNum = 0;
    int phaseNum = 0;
    float enemyTimer = 0.0f;
    bool spawnPowerUp = false;
    bool secondPowewUp = false;
    bool thornsEarned = false;
    bool shieldEarned = false;
    bool endOfTutorial = false;

    void onCreated() override;
    void onFirstFrame() override;
    void onFrame() override;
    void checkLoaded(std::vector<std::string>& problems) const override;

    void HTPBossDefeated();
    void PlayTutorialAnimation();
    void HowToPlayText();
    void EndTut();
    void EndOfTutorial();

private:
    void WaveStep();
    void DueWave();
    void TopWave();
    void SideWave();
    void DoubleTapWave();
    void PowerUpStep();
    void ThornsStep();
    void ShieldStep();
    // The power-up step's enemy at one of the three positions, drawn evenly.
    void SpawnEnemy();
    void Offer(int kind);
    void Hint(int index);
    float BalloonX() const;
};

} // namespace updraft
