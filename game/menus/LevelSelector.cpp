/*
 * Slides a strip of six level cards and decides whether the card in view may be chosen. Each
 * browsing step changes posNum, works out the lock again, restarts the hide timer and recolours
 * the preview; onFrame then moves the strip towards the new position. Browsing stays in memory:
 * only SelectChoosenLvl writes the level to the store, and BackFromLvlsDeviceBtn walks back to the
 * stored one. The star counts come from the store on the first frame, so the lock checks rely on
 * that having run.
 */
#include "game/menus/LevelSelector.h"

#include "game/menus/LvlTexts.h"
#include "game/menus/MenuHelpers.h"
#include "game/menus/PreviewController.h"
#include "game/run/Fader.h"
#include "game/run/PrefKeys.h"
#include "platform/core/Motion.h"
#include "platform/media/Button.h"
#include "platform/media/Text.h"
#include "platform/prefs/PrefStore.h"
#include "platform/world/Time.h"
#include "platform/world/WorldObject.h"

#include <cstdlib>

namespace updraft {

namespace {

constexpr size_t kLevels = 6;
constexpr size_t kStars = 5;
constexpr int kAllStars = 5;
constexpr float kHideDelay = 1.5f;

} // namespace

void LevelSelector::onCreated() {
    registerInstance();
}

void LevelSelector::checkLoaded(std::vector<std::string>& problems) const {
    checkLength(positions, kLevels, "positions (one per level)", problems);
    checkFilled(lvlsGO, kLevels, "lvlsGO (one card per level)", problems);
    checkFilled(lvlsContentGO, kLevels, "lvlsContentGO (one per level)", problems);
    checkLength(requiredLvl, kLevels, "requiredLvl (one per level)", problems);
    checkFilled(starImages, kStars, "starImages", problems);
    if (lvls == nullptr) {
        problems.push_back("lvls (the strip of level cards) is required");
    }
}

void LevelSelector::onFirstFrame() {
    PrefStore& prefs = PrefStore::current();
    // The order of the pointers is the level index, and Stars lists the same fields in the same
    // order; the two must stay in step.
    int* stars[] = {&starsLvl00, &starsLvl01, &starsLvl02, &starsLvl03, &starsLvl04, &starsLvl05};
    for (int level = 0; level < static_cast<int>(kLevels); ++level) {
        *stars[level] = prefs.getInt(PrefKeys::starsLvl(level));
    }
    posNum = StoredLvl();
    Fader::instance->FaderColorSet();
    // The strip is placed directly, without setting changeLvl, so the menu opens on the stored
    // level with no slide.
    lvls->setLocalPosition(positions[static_cast<size_t>(posNum)]);
    CanClickOkBtn();
    DeactivateLvls();
}

void LevelSelector::onFrame() {
    if (!changeLvl) {
        return;
    }
    const Vec3 target = positions[static_cast<size_t>(posNum)];
    lvls->setLocalPosition(moveToward(lvls->localPosition(), target, speed * Time::deltaTime()));
    // The slide ends on exact equality, not on a tolerance, so changeLvl stays set until a step
    // lands on the target itself.
    if (lvls->localPosition() == target) {
        changeLvl = false;
    }
}

int LevelSelector::Stars(int level) const {
    const int stars[] = {starsLvl00, starsLvl01, starsLvl02, starsLvl03, starsLvl04, starsLvl05};
    return stars[nearestIndex(level, kLevels)];
}

int LevelSelector::StoredLvl() const {
    return static_cast<int>(nearestIndex(PrefStore::current().getInt(PrefKeys::Lvl), positions.size()));
}

// Two gates, stars first. For k = 3 the third level must have 5 stars, and then EngineLvl must
// reach requiredLvl[3], 4 by default. The requirement text appears only when the stars suffice and
// the engine does not.
void LevelSelector::CanClickOkBtn() {
    const int k = posNum;
    if (k == 0) {
        UnlockLevelBtns(Stars(0));
        ShowReqLvlInfo(false);
    } else if (Stars(k - 1) >= kAllStars) {
        const int required = requiredLvl[static_cast<size_t>(k)];
        if (PrefStore::current().getInt(PrefKeys::EngineLvl) < required) {
            if (requiredLvlInfoText != nullptr) {
                requiredLvlInfoText->text = "Level " + std::to_string(required) + " is required!";
            }
            ShowReqLvlInfo(true);
            LockLevelBtns();
        } else {
            UnlockLevelBtns(Stars(k));
            ShowReqLvlInfo(false);
        }
    } else {
        LockLevelBtns();
        ShowReqLvlInfo(false);
    }
    // The level texts sit on a panel that is off until it is first opened.
    if (LvlTexts::instance != nullptr) {
        LvlTexts::instance->ChangeTexts(k);
    }
}

// At an end the strip is still marked as sliding; it is already in place and stops at once.
void LevelSelector::LeftLvl() {
    changeLvl = true;
    if (posNum > 0) {
        Browse(posNum - 1);
    }
}

void LevelSelector::RightLvl() {
    changeLvl = true;
    if (posNum < static_cast<int>(positions.size()) - 1) {
        Browse(posNum + 1);
    }
}

void LevelSelector::Browse(int level) {
    // Set first, because the lock check, the hide routine and the preview colour below all work
    // from posNum.
    posNum = level;
    CanClickOkBtn();
    DeactivateLvls();
    PreviewController::instance->SetBalloonColor(posNum);
}

// "AchievedLevel" only grows.
void LevelSelector::SelectChoosenLvl() {
    PrefStore& prefs = PrefStore::current();
    // posNum counts from 0 and AchievedLevel from 1: choosing posNum 2 raises a stored 1 to 3, but
    // leaves a stored 5 alone.
    if (prefs.getInt(PrefKeys::AchievedLevel) < posNum + 1) {
        prefs.setInt(PrefKeys::AchievedLevel, posNum + 1);
    }
    prefs.setInt(PrefKeys::Lvl, posNum);
}

void LevelSelector::BackFromLvlsDeviceBtn() {
    const int stored = StoredLvl();
    // The distance is fixed before the loops because each step changes posNum. With 1 stored and 4
    // browsed, LeftLvl runs three times, and the second test then finds the two equal.
    const int d = std::abs(stored - posNum);
    if (stored < posNum) {
        for (int n = 0; n < d; ++n) {
            LeftLvl();
        }
    }
    if (posNum < stored) {
        for (int n = 0; n < d; ++n) {
            RightLvl();
        }
    }
}

// Level 1 is never locked.
void LevelSelector::LockLevelBtns() {
    if (posNum != 0) {
        setActive(allStars, false);
        setInteractable(okBtn, false);
    }
}

void LevelSelector::UnlockLevelBtns(int starsNumber) {
    ResetStars(starsNumber);
    setInteractable(okBtn, true);
}

void LevelSelector::ResetStars(int starsNumber) {
    restart(allStars);
    for (size_t n = 0; n < starImages.size(); ++n) {
        // Three stars switch on images 0, 1 and 2 and switch off 3 and 4.
        setActive(starImages[n], static_cast<int>(n) < starsNumber);
    }
}

void LevelSelector::ShowReqLvlInfo(bool show) {
    if (show) {
        restart(requiredLvlInfo);
    } else {
        setActive(requiredLvlInfo, false);
    }
}

void LevelSelector::DeactivateLvls() {
    // Only one hide routine may be pending. An older one left running would hide the passed cards
    // 1.5 s after its own start, even in the middle of a later slide.
    if (deactLvlsCor) {
        stopRoutine(deactLvlsCor);
    }
    deactLvlsCor = startRoutine(DeactivateLvlsCor());
}

// The cards passed over stay visible while the strip slides and go 1.5 s after the last browse.
Routine LevelSelector::DeactivateLvlsCor() {
    const size_t current = static_cast<size_t>(posNum);
    setActive(lvlsGO[current], true);
    setActive(lvlsContentGO[current], true);
    co_await wait(kHideDelay);
    for (size_t n = 0; n < lvlsGO.size(); ++n) {
        if (static_cast<int>(n) != posNum) {
            setActive(lvlsGO[n], false);
            setActive(lvlsContentGO[n], false);
        }
    }
    // The routine drops its own handle at the end, so the next DeactivateLvls does not try to stop
    // one that has finished.
    deactLvlsCor = {};
}

} // namespace updraft
