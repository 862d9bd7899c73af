/*
 * Runs the star from its appearance to its collection, one step per frame. Movement comes first,
 * because arriving at the balloon calls Collect, which pays out the star and destroys the star's
 * own object; the spin and the pulse follow only if the object is still live. The wait, the pulse
 * direction and the two blend factors are kept in members between frames. The balloon is looked up
 * on the first frame, and until it is set the star stays where it is.
 */
#include "game/hazards/Star.h"

#include "game/hazards/ItemSpawner.h"
#include "game/hazards/Pool.h"
#include "game/hazards/PoolKinds.h"
#include "game/menus/AchievementManager.h"
#include "game/player/BalloonController.h"
#include "game/run/GameManager.h"
#include "game/run/PrefKeys.h"
#include "game/run/ScoreManager.h"
#include "game/tutorial/InfoTextPopUp.h"
#include "platform/core/Motion.h"
#include "platform/prefs/PrefStore.h"
#include "platform/world/Time.h"
#include "platform/world/World.h"
#include "platform/world/WorldObject.h"

namespace updraft {

namespace {

constexpr float kWaitBeforeFlying = 5.0f;
constexpr float kFlySpeed = 10.0f;
// Arrival is a distance, not an exact match of positions. At 60 frames a second one flight step is
// 10 / 60, about 0.17 units.
constexpr float kArrival = 0.2f;
constexpr float kSpinDegreesPerSecond = 60.0f;
constexpr float kPulseRate = 0.5f;
// The blend nears its target in floating point, so the end of a pulse is tested with this
// tolerance instead of equality.
constexpr float kSameScale = 0.00001f;
constexpr Vec3 kSmallScale{0.2f, 0.2f, 0.2f};
constexpr Vec3 kLargeScale{0.4f, 0.4f, 0.4f};
constexpr int kStarsToUnlock = 5;
constexpr int kLastLevel = 6;
// Index 0 of the achievements counts stars from every level; the levels' own counters sit at 1 to
// 6, so a level number serves directly as its index.
constexpr int kAllStars = 0;

} // namespace

// Only the picture is checked here, since the balloon is found in onFirstFrame and does not come
// from the loaded data.
void Star::checkLoaded(std::vector<std::string>& problems) const {
    if (starRend == nullptr) {
        problems.push_back("starRend is required");
    }
}

void Star::onFirstFrame() {
    balloon = &BalloonController::instance->object();
}

void Star::onFrame() {
    FlyToBalloon();
    // A collected star has left play in this very step.
    if (!isLive() || starRend == nullptr) {
        return;
    }
    Spin();
    Pulse();
}

void Star::FlyToBalloon() {
    canCollect += Time::deltaTime();
    if (canCollect <= kWaitBeforeFlying || balloon == nullptr) {
        return;
    }
    const Vec3 target = balloon->position();
    object().setPosition(moveToward(object().position(), target, kFlySpeed * Time::deltaTime()));
    if (distance(object().position(), target) < kArrival) {
        Collect();
    }
}

void Star::Spin() {
    starRend->setLocalRotation(starRend->localRotation() + kSpinDegreesPerSecond * Time::deltaTime());
}

// Growing follows shrinking within the same frame, so the pulse never rests at its small size.
void Star::Pulse() {
    // The blend starts from the current scale, not from a stored one, and its factor grows by 0.5
    // per second, so each half of the pulse starts gently and speeds up. From 0.4 the small size
    // is reached in under a second at 60 frames a second, well before the factor gets to 1.
    if (!scaleUp) {
        lerp01 += kPulseRate * Time::deltaTime();
        // Clearing the other half's factor makes that half start slowly again when its turn comes.
        lerp02 = 0.0f;
        starRend->setLocalScale(lerp(starRend->localScale(), kSmallScale, lerp01));
        if (distance(starRend->localScale(), kSmallScale) < kSameScale) {
            scaleUp = true;
        }
    }
    if (scaleUp) {
        lerp02 += kPulseRate * Time::deltaTime();
        lerp01 = 0.0f;
        starRend->setLocalScale(lerp(starRend->localScale(), kLargeScale, lerp02));
        if (distance(starRend->localScale(), kLargeScale) < kSameScale) {
            scaleUp = false;
        }
    }
}

void Star::Collect() {
    ScoreManager::instance->AddStar();
    GameManager::instance->SlowMotion();
    const int lvlNum = ItemSpawner::instance->lvlNum;
    ShowUnlockPopUp(lvlNum);
    const Vec3 at = object().position();
    Pool::instance->SpawnPooledObject(PoolKinds::Explosion, at);
    Pool::instance->SpawnPooledObject(PoolKinds::StarEffect, at);
    countAchievement(kAllStars);
    // Without an item spawner there is no level to count the star for.
    if (lvlNum > 0) {
        countAchievement(lvlNum);
    }
    // Comes last because everything above still uses this component and its position.
    world().destroy(&object());
}

// Star counts are stored by level from zero, so level 3 reads the entry for 2. The last level has
// no level after it to unlock and gets its own text.
void Star::ShowUnlockPopUp(int lvlNum) {
    if (PrefStore::current().getInt(PrefKeys::starsLvl(lvlNum - 1)) < kStarsToUnlock) {
        return;
    }
    if (lvlNum == kLastLevel) {
        InfoTextPopUp::instance->ShowPopUpText("Insane! You did it!!!", true);
    } else {
        InfoTextPopUp::instance->ShowPopUpText("New Level Unlocked !!!", false);
    }
}

} // namespace updraft
