/*
 * Fills the game-over menu from the score manager's current tallies when ShowGameOver is called;
 * without a score manager only the title and the summary object change.
 */
#include "game/run/RunSummary.h"

#include "game/run/ScoreManager.h"
#include "platform/media/Text.h"
#include "platform/world/WorldObject.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace updraft {

namespace {

std::string metres(float score) {
    return std::to_string(std::lround(score)) + " m";
}

void show(Text* text, const std::string& value) {
    if (text != nullptr) {
        text->text = value;
    }
}

} // namespace

void RunSummary::onCreated() {
    registerInstance();
}

void RunSummary::ShowGameOver() {
    show(title, "Game over");
    setActive(summary, true);
    const ScoreManager* run = ScoreManager::instance;
    if (run == nullptr) {
        return;
    }
    show(distanceText, metres(run->score));
    // The highscore field dates from the start of the run, so the larger value is taken: a score
    // of 120 against an old best of 90 shows "Best 120 m".
    show(bestText, "Best " + metres(std::max(run->score, run->highscore)));
    // Already counts the second payout: 7 coins in a doubled run read "+14 diamonds (doubled)".
    const int banked = run->bankedCoins();
    std::string diamonds = "+" + std::to_string(banked) + (banked == 1 ? " diamond" : " diamonds");
    show(diamondsText, run->doubled() ? diamonds + " (doubled)" : diamonds);
}

} // namespace updraft
