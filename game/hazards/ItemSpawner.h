#pragma once

#include "platform/world/Component.h"
#include "platform/world/SingleInstance.h"

#include <string>
#include <vector>

namespace updraft {

class Image;
class WorldObject;

// The item clocks of a level run: single diamonds and diamond packs, the shield and thorns items, the
// shield's duration and the countdown to the boss with its counter bar. Also holds the flags through
// which the scheduler, the boss, the power-ups and the balloon's contacts coordinate.
class ItemSpawner : public Component, public SingleInstance<ItemSpawner> {
public:
    // Drop points above the top edge, index 0 .. 2.
    std::vector<WorldObject*> spawnPos;
    int lvlNum = 1;
    WorldObject* boss = nullptr;
    WorldObject* starUiGo = nullptr;
    Image* starUICounter = nullptr;
    WorldObject* bossUiGo = nullptr;
    Image* bossUICounter = nullptr;

    float gemFrequency = 1.7f;
    float powerUpsTime = 16.0f;
    // Base boss time by engine level 0 .. 8.
    std::vector<float> starTimes{120, 125, 130, 135, 140, 145, 150, 150, 150};
    // Shield duration by shield level 0 .. 8; level 0 has no shield.
    std::vector<int> shieldTimeArray{0, 15, 20, 25, 30, 35, 40, 50, 60};
    // The key of the stars won in level lvlNum, indexed by lvlNum (index 0 unused).
    std::vector<std::string> starsLvlsArray;

    bool spawnActive = false;
    bool bossfight = false;
    float spawnTimer = 0.0f;
    float singleSpawnTimer = 0.0f;
    float gemChance = 0.0f;
    float powerUpsTimer = 0.0f;
    int chanceToPowerUp = 0;
    int chanceToShield = 0;
    bool shieldUnlocked = false;
    int shieldLvl = 0;
    float shieldTime = 0.0f;
    float shieldTimer = 0.0f;
    bool shieldIsActive = false;
    bool thornsUnlocked = false;
    bool thornsIsActive = false;
    float starTimer = 0.0f;
    float starTime = 0.0f;
    float starTime2 = 0.0f;
    float currentStarTime = 0.0f;
    bool canSpawnStar = false;
    bool bossReleasingHTP = false;
    float bossTimer = 0.0f;

    ItemSpawner();

    void onCreated() override;
    void onFirstFrame() override;
    void onFrame() override;
    void checkLoaded(std::vector<std::string>& problems) const override;

    void TurnOnBossTimer();
    void BossAfterBalloonRecover();
    void ReleaseBossAfterCliffs();
    void ResetPowerUpTimer();
    void RestartShieldTime();
    void StarUIOff();
    void ReleaseBoss();

    void SpawningGems();
    void PowerUpsSpawning();
    void TurnOffShieldTimer();
    void BossReleasing();

private:
    void StarSetUp();
    void ShieldSetUp();
    void TutorialBossClock();
    void ShowCounters(bool star);
    // Stops the waves and brings the boss in 2 s later; the boss clock stays parked until it is beaten.
    void ParkAndRelease();
    int PowerUpKind();
    void Drop(int kind, int point);
};

} // namespace updraft
