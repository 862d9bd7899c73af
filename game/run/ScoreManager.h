#pragma once

#include "platform/world/Component.h"
#include "platform/world/SingleInstance.h"

#include <string>
#include <vector>

namespace updraft {

class Text;
class WorldObject;

// The tallies of one level run: the score (metres, once a second while the balloon is alive), the run's
// diamonds (banked only when the run is left), the level's stars (stored at once) and the run's reward
// sizes, which follow the highest level the player has ever chosen.
class ScoreManager : public Component, public SingleInstance<ScoreManager> {
public:
    WorldObject* pauseMenu = nullptr;
    Text* coinText = nullptr;
    Text* scoreText = nullptr;
    WorldObject* uiGemPos = nullptr;
    int coins = 0;
    int gemMultiplier = 0;
    float score = 0.0f;
    float scoreCounter = 0.0f;
    int scoreMultiplier = 0;
    int killReward = 0;
    int bossKillReward = 0;
    float highscore = 0.0f;
    bool corrOnce = true;

    // The rewards must be set before any enemy copies killReward on its own first frame.
    ScoreManager() { setOrder(-10); }

    void onCreated() override;
    void onFirstFrame() override;
    void onFrame() override;
    void checkLoaded(std::vector<std::string>& problems) const override;

    void AddCoin();
    void AddStar();
    bool CheckCoinsForDoubler();
    void DoubleGems();
    void UpdateStats();
    void SetRewards();

    // What leaving the run adds to the player's diamonds, counting the menu's second payout of a
    // doubled run.
    int bankedCoins() const { return doubled_ ? 2 * coins : coins; }
    bool doubled() const { return doubled_; }

private:
    bool doubled_ = false;

    void ScoreStep();
    void HighscoreCheck();
};

} // namespace updraft
