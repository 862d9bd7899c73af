#pragma once

#include "platform/core/Color.h"
#include "platform/core/Vec3.h"
#include "platform/world/Component.h"
#include "platform/world/SingleInstance.h"

#include <string>
#include <vector>

namespace updraft {

class Image;
class WorldObject;

// The level's boss. The fight is won by outlasting bossfightTimer, which every hit shortens; meanwhile the
// boss cycles through three attacks from the top of the screen. Beaten, it pays, may release the level's
// star, raises the difficulty, restarts the waves and flies off.
class Boss : public Component, public SingleInstance<Boss> {
public:
    // Top anchors 0 .. 2 across the screen; 1 is where the boss enters, recovers and leaves.
    std::vector<WorldObject*> topPos;
    // Side anchors; only the y of index 1 is used (how deep the second attack dives).
    std::vector<WorldObject*> leftPos;
    float speed = 2.5f;
    WorldObject* mainThorn = nullptr;
    WorldObject* thorns = nullptr;
    std::vector<WorldObject*> guns;
    WorldObject* star = nullptr;
    float bossfightTimer = 45.0f;
    Image* bossTimeBar = nullptr;
    WorldObject* bossTimeBarGO = nullptr;
    WorldObject* bossVfx = nullptr;
    Color hurtColor{1.0f, 0.2f, 0.2f, 1.0f};
    float startTimer = 3.0f;

    int difficulty = 1;
    float hurtAmount = 10.0f;
    int verticalFreedom = -3;
    float storedTime = 0.0f;
    Color startBarColor{};
    bool firstShow = false;
    std::vector<int> behaviourList{0, 1, 2};
    int behaviourNum = 0;
    bool behaviousZero = false;
    std::vector<int> positionList{0, 1, 2};
    int posNum = 0;
    int ranPos = 0;
    Vec3 distanceFromTop{0.0f, -2.0f, 0.0f};
    bool atacking = false;
    int phase = 0;
    int projCounter = 0;
    float phaseTimer = 0.0f;
    float shootRateTimer = 0.0f;
    float lerp = 0.0f;
    bool canRotate = false;
    bool bossRecover = false;
    bool defeated = false;
    bool hurtNotif = false;
    bool changeColor = false;
    float hurtBarTimer = 0.0f;
    float lerpColor1 = 0.0f;
    float lerpColor2 = 0.0f;

    void onCreated() override;
    void onActivated() override;
    void onDeactivated() override;
    void onFrame() override;
    void onBeginTouch(WorldObject& other) override;
    void checkLoaded(std::vector<std::string>& problems) const override;

    void GetHit();
    void SetBossDifficulty();
    void ChooseAtk();
    void BehaviourNumGenerator();
    void FirstAtk();
    void SecondAtk();
    void ThirdAtk();
    void ThornsRotation();
    void AfterNonDeadlyHit();
    void DefeatedByTime();
    void OutOfView();
    void WaitingForBalloonRecover();

private:
    void FirstActivation();
    void Fight();
    void BarFlash();
    void FirstAtkStop();
    void Fire(Vec3 at);
    void SecondAtkGrow(float amount);
    void ThirdAtkArming();
    void ThirdAtkFiring();
    void ThirdAtkFolding();
    void ReleaseStar();
    void FoldUp();
    void ShowTime(float fraction) const;
    void TintBar(Color color) const;
    // Steps toward `target` at `speed`; true once within arrival distance of it.
    bool MoveTo(Vec3 target);
    Vec3 TopPoint(int index) const;
    void ChangeFace(int face) const;

    bool activatedBefore_ = false;
};

} // namespace updraft
