/*
 * Runs the recharge gauge by watching the companion's standBy flag instead of being called by it.
 * The first frame turns the stored upgrade level into a fill time; after that each frame advances,
 * hides or starts the gauge. The balloon's death also hides it.
 */
#include "game/boss/CompanionTimer.h"

#include "game/boss/Companion.h"
#include "game/player/BalloonController.h"
#include "game/run/PrefKeys.h"
#include "platform/media/Image.h"
#include "platform/prefs/PrefStore.h"
#include "platform/world/Time.h"
#include "platform/world/WorldObject.h"

#include <algorithm>

namespace updraft {

namespace {

bool balloonAlive() {
    return BalloonController::instance->balloonAlive;
}

// The companion is optional: a level may hold none.
bool companionStandingBy() {
    return Companion::instance == nullptr || Companion::instance->standBy;
}

} // namespace

void CompanionTimer::checkLoaded(std::vector<std::string>& problems) const {
    if (timerImage == nullptr || timerGO == nullptr) {
        problems.push_back("timerImage and timerGO are required");
    }
    if (recoverTimes.empty()) {
        problems.push_back("recoverTimes needs an entry for each upgrade level");
    }
}

// A stored level outside the table reads its nearest entry.
void CompanionTimer::onFirstFrame() {
    charge = false;
    const int level = PrefStore::current().getInt(PrefKeys::CompanionRecoverTime);
    const int last = static_cast<int>(recoverTimes.size()) - 1;
    // With the nine default entries, level 12 reads index 8, 15 seconds, and a negative level
    // reads index 0. An empty table would give clamp an upper bound below its lower one, hence the
    // check in checkLoaded.
    fill = recoverTimes[static_cast<size_t>(std::clamp(level, 0, last))];
    companionUnlocked = level > 0;
}

void CompanionTimer::onFrame() {
    // Written as a negated comparison, the test stops NaN as well as zero and negative times
    // before the division below.
    if (!companionUnlocked || !(fill > 0.0f)) {
        return;
    }
    if (charge) {
        // With a fill of 40, ten seconds of frames add up to 0.25.
        currentCharge += Time::deltaTime() / fill;
        timerImage->fillAmount = currentCharge;
        if (currentCharge >= 1.0f) {
            StopCharging();
        }
    }
    const bool alive = balloonAlive();
    const bool standBy = companionStandingBy();
    if (!alive || (standBy && charge)) {
        StopCharging();
    }
    if (!standBy && !charge && alive) {
        StartCharging();
    }
}

// The gauge shows empty from the frame it appears.
void CompanionTimer::StartCharging() {
    currentCharge = 0.0f;
    timerImage->fillAmount = 0.0f;
    setActive(timerGO, true);
    charge = true;
}

void CompanionTimer::StopCharging() {
    setActive(timerGO, false);
    charge = false;
}

} // namespace updraft
