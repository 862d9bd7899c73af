/*
 * Keeps a run's tallies in memory and moves them into the saved progress. The first frame reads
 * the stored highscore and picks the reward row; after that, frames with a living balloon step the
 * score and then compare it with that highscore. Stars and the count of beaten highscores are
 * stored at once, while score and coins reach their saved totals through UpdateStats, which the
 * level loader calls before it goes to the menu or restarts the level.
 */
#include "game/run/ScoreManager.h"

#include "game/hazards/ItemSpawner.h"
#include "game/player/BalloonCollisions.h"
#include "game/player/BalloonController.h"
#include "game/run/LvlLoader.h"
#include "game/run/PrefKeys.h"
#include "game/services/GPS_Manager.h"
#include "game/tutorial/InfoTextPopUp.h"
#include "platform/media/Text.h"
#include "platform/prefs/PrefStore.h"
#include "platform/world/Time.h"
#include "platform/world/WorldObject.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>

namespace updraft {

namespace {

// A stored highscore this low is beaten without a word.
constexpr float kQuietHighscore = 50.0f;

struct Rewards {
    int scoreMultiplier;
    int killReward;
    int bossKillReward;
};

// By the highest level ever chosen, 1 .. 6; higher levels get the last row.
constexpr std::array<Rewards, 6> kRewards{{
    {1, 3, 20},
    {2, 3, 20},
    {2, 6, 20},
    {3, 6, 20},
    {3, 6, 40},
    {3, 9, 40},
}};

std::string wholeNumber(float value) {
    return std::to_string(std::lround(value));
}

} // namespace

void ScoreManager::onCreated() {
    registerInstance();
}

void ScoreManager::checkLoaded(std::vector<std::string>& problems) const {
    if (pauseMenu == nullptr || coinText == nullptr || scoreText == nullptr || uiGemPos == nullptr) {
        problems.push_back("pauseMenu, coinText, scoreText and uiGemPos are required");
    }
    // The field starts at 0, so a screen that does not set it is reported here.
    if (gemMultiplier < 1) {
        problems.push_back("gemMultiplier must be at least 1, or diamonds count for nothing");
    }
}

void ScoreManager::onFirstFrame() {
    corrOnce = true;
    // UpdateStats writes a new best to the store but not to this copy, so later comparisons in the
    // run still use the old best.
    highscore = PrefStore::current().getFloat(PrefKeys::Highscore, 0.0f);
    SetRewards();
}

void ScoreManager::onFrame() {
    // While the balloon is down, the score and the partial second in scoreCounter both stand
    // still, and they go on from there if it comes back to life.
    if (!BalloonController::instance->balloonAlive) {
        return;
    }
    ScoreStep();
    HighscoreCheck();
}

// The part of the frame past the full second is dropped, so the score steps at most once a frame.
void ScoreManager::ScoreStep() {
    // Frames of 0.4 s reach 1.2 on the third one, which scores one step and starts again from 0.
    scoreCounter += Time::deltaTime();
    if (scoreCounter >= 1.0f) {
        score += static_cast<float>(scoreMultiplier);
        if (scoreText != nullptr) {
            scoreText->text = wholeNumber(score) + " m";
        }
        scoreCounter = 0.0f;
    }
}

void ScoreManager::HighscoreCheck() {
    // corrOnce limits the popup and the count to one per run. A stored best of 50 or less skips
    // both, and a score that only equals the best does not count.
    if (corrOnce && highscore > kQuietHighscore && score > highscore) {
        InfoTextPopUp::instance->ShowPopUpText("New Highscore!!!", false);
        PrefStore& prefs = PrefStore::current();
        prefs.setInt(PrefKeys::HSBeaten, prefs.getInt(PrefKeys::HSBeaten) + 1);
        corrOnce = false;
    }
}

void ScoreManager::AddCoin() {
    coins += gemMultiplier;
    if (coinText != nullptr) {
        coinText->text = std::to_string(coins);
    }
}

void ScoreManager::AddStar() {
    const int level = ItemSpawner::instance->lvlNum;
    // lvlNum counts from 1 and the star keys from 0: lvlNum 3 adds its star to "StarsLvl02".
    std::string key = PrefKeys::starsLvl(level - 1);
    PrefStore& prefs = PrefStore::current();
    prefs.setInt(key, prefs.getInt(key) + 1);
}

bool ScoreManager::CheckCoinsForDoubler() {
    return coins > 0;
}

// The menu pays the pending diamonds out once more, so a doubled run counts them twice in all.
void ScoreManager::DoubleGems() {
    // LoadMenu below banks the coins through UpdateStats, so only the extra payout is written
    // here: 10 coins leave 10 pending and add 10 to the saved total.
    PrefStore::current().setInt(PrefKeys::DoubleGems, coins);
    doubled_ = true;
    BalloonCollisions::instance->Death();
    if (pauseMenu != nullptr) {
        pauseMenu->setActive(false);
    }
    LvlLoader::instance->LoadMenu();
}

void ScoreManager::UpdateStats() {
    PrefStore& prefs = PrefStore::current();
    // Compares with the store, not with the highscore field; an equal score writes and submits
    // nothing. The coins are added whatever the score.
    if (score > prefs.getFloat(PrefKeys::Highscore, 0.0f)) {
        prefs.setFloat(PrefKeys::Highscore, score);
        if (GPS_Manager::instance != nullptr) {
            GPS_Manager::instance->SubmitLeaderboard(static_cast<std::int64_t>(score));
        }
    }
    prefs.setInt(PrefKeys::Coins, prefs.getInt(PrefKeys::Coins) + coins);
}

void ScoreManager::SetRewards() {
    PrefStore& prefs = PrefStore::current();
    if (!prefs.hasKey(PrefKeys::AchievedLevel) || prefs.getInt(PrefKeys::AchievedLevel) == 0) {
        prefs.setInt(PrefKeys::AchievedLevel, 1);
    }
    // A stored 9 is clamped to 6 and takes the last row; a 2 takes the second row, worth 2 m a
    // second. The clamp also keeps a negative value inside the table.
    int achieved = std::clamp(prefs.getInt(PrefKeys::AchievedLevel), 1, static_cast<int>(kRewards.size()));
    const Rewards& r = kRewards[static_cast<size_t>(achieved - 1)];
    scoreMultiplier = r.scoreMultiplier;
    killReward = r.killReward;
    bossKillReward = r.bossKillReward;
}

} // namespace updraft
