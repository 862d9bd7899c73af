/*
 * Opens and closes the continue menu of a run. What it offers depends on whether this is the first
 * death and whether the score manager holds coins; when neither gives a button to show, the run
 * ends through BalloonCollisions instead.
 */
#include "game/services/AdsInGameMenu.h"

#include "game/player/BalloonCollisions.h"
#include "game/run/ScoreManager.h"
#include "platform/world/WorldObject.h"

namespace updraft {

namespace {

bool runHasDiamonds() {
    return ScoreManager::instance->CheckCoinsForDoubler();
}

} // namespace

void AdsInGameMenu::onCreated() {
    registerInstance();
}

void AdsInGameMenu::TurnOnAdsMenu(bool firstDeath) {
    setActive(adsMenuGO, true);
    bool diamonds = runHasDiamonds();
    if (firstDeath) {
        setActive(saveBalloonBtn, true);
        // Set to false as well as true, so the button does not keep its state from before.
        setActive(doubleGemsBtn, diamonds);
        return;
    }
    setActive(saveBalloonBtn, false);
    if (diamonds) {
        setActive(doubleGemsBtn, true);
    } else {
        BalloonCollisions::instance->Death();
    }
}

void AdsInGameMenu::TurnOffAdsMenu() {
    setActive(adsMenuGO, false);
}

} // namespace updraft
