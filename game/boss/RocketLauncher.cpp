#include "game/boss/RocketLauncher.h"

#include "game/boss/HeldHazard.h"
#include "game/boss/Rocket.h"
#include "game/hazards/PoolKinds.h"
#include "platform/world/WorldObject.h"

#include <cmath>

namespace updraft {

namespace {

constexpr float kFiringStrip = 0.2f;

} // namespace

void RocketLauncher::checkLoaded(std::vector<std::string>& problems) const {
    if (launcher == nullptr) {
        problems.push_back("launcher is missing");
    }
}

void RocketLauncher::onActivated() {
    launched = false;
    rocket = nullptr;
    if (launcher == nullptr) {
        return;
    }
    if (Rocket* r = takeHeld<Rocket>(object(), PoolKinds::Rocket, launcher->position())) {
        rocket = &r->object();
        r->rocketID = thisLauncherNum;
    }
}

void RocketLauncher::onFrame() {
    if (std::fabs(object().position().x) < kFiringStrip) {
        launchRocket.raise(thisLauncherNum);
    }
}

// A rocket that ended on the balloon has gone back to the pool already and may hang under another
// launcher by now; one that was fired finishes on its own.
void RocketLauncher::onDeactivated() {
    WorldObject* held = rocket;
    rocket = nullptr;
    if (!launched) {
        giveBackHeld(object(), held, PoolKinds::Rocket);
    }
}

} // namespace updraft
