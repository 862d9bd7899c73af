#include "game/boss/RocketLauncher.h"

#include "game/boss/Rocket.h"
#include "game/hazards/Pool.h"
#include "platform/world/WorldObject.h"

#include <cmath>

namespace updraft {

namespace {

constexpr int kRocketKind = 18;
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
    if (Pool::instance == nullptr || launcher == nullptr) {
        return;
    }
    rocket = Pool::instance->SpawnPooledObjectReturn(kRocketKind, launcher->position());
    if (rocket == nullptr) {
        return;
    }
    Rocket* r = rocket->getComponent<Rocket>();
    if (r == nullptr) {
        // Level data put something else at the rocket's kind: give it back and stay idle.
        Pool::instance->ReturnPooledObjectToQueue(kRocketKind, rocket, false);
        rocket = nullptr;
        return;
    }
    rocket->setParent(&object());
    r->rocketID = thisLauncherNum;
}

void RocketLauncher::onFrame() {
    if (std::fabs(object().position().x) < kFiringStrip) {
        launchRocket.raise(thisLauncherNum);
    }
}

// Only a rocket that still hangs here is given back: one that ended on the balloon has gone back to the
// pool already and may hang under another launcher by now.
void RocketLauncher::onDeactivated() {
    WorldObject* held = rocket;
    rocket = nullptr;
    if (launched || held == nullptr || held->parent() != &object()) {
        return;
    }
    if (object().destroyed() || Pool::instance == nullptr) {
        return;
    }
    held->setParent(nullptr);
    Pool::instance->ReturnPooledObjectToQueue(kRocketKind, held, false);
}

} // namespace updraft
