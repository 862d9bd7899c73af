#include "game/hazards/Cliffs.h"

#include "game/hazards/ItemSpawner.h"
#include "game/hazards/ObstacleSpawner.h"
#include "game/player/BalloonController.h"
#include "platform/core/Random.h"
#include "platform/world/Time.h"
#include "platform/world/WorldObject.h"

#include <string>

namespace updraft {

namespace {

// The side attack leaves a little before the wall is gone, so the enemy comes while the last cliffs pass.
constexpr float kSideAttackHeight = -29.0f;
constexpr int kVariants = 2;

void chooseVariant(const std::vector<WorldObject*>& section) {
    for (WorldObject* variant : section) {
        if (variant != nullptr) {
            variant->setActive(false);
        }
    }
    if (section.size() < kVariants) {
        return;
    }
    WorldObject* chosen = section[static_cast<size_t>(Random::range(0, kVariants))];
    if (chosen != nullptr) {
        chosen->setActive(true);
    }
}

void checkSection(const char* name, const std::vector<WorldObject*>& section,
                  std::vector<std::string>& problems) {
    if (section.size() != kVariants) {
        problems.push_back(std::string(name) + " needs exactly two variants");
    }
}

} // namespace

void Cliffs::checkLoaded(std::vector<std::string>& problems) const {
    checkSection("cliffs01", cliffs01, problems);
    checkSection("cliffs02", cliffs02, problems);
    checkSection("cliffs03", cliffs03, problems);
}

void Cliffs::onCreated() {
    registerInstance();
}

void Cliffs::onActivated() {
    object().setPosition(startPos);
    cliffsAlive = true;
    once = true;
    ChooseCliffs();
}

void Cliffs::onFirstFrame() {
    // The first activation has already moved the wall to the still-unset start, so every pass begins
    // where that left it.
    startPos = object().position();
}

void Cliffs::onFrame() {
    object().translate(Vec3{0.0f, -speed * Time::deltaTime(), 0.0f});
    CheckSideAttack();
    CheckPassed();
}

void Cliffs::CheckSideAttack() {
    if (object().localPosition().y < kSideAttackHeight && once && afterEnemy) {
        ObstacleSpawner::instance->SideCliffOffAtk();
        once = false;
    }
}

void Cliffs::CheckPassed() {
    if (object().localPosition().y >= -offY) {
        return;
    }
    // While the balloon is down the scheduler waits for its recovery instead.
    if (BalloonController::instance->balloonAlive) {
        ObstacleSpawner::instance->endOfCycle = true;
    }
    object().setActive(false);
}

// Also runs while the screen goes, when the item spawner may have gone first.
void Cliffs::onDeactivated() {
    cliffsAlive = false;
    if (releaseBossAfterCliffs) {
        if (ItemSpawner::instance != nullptr) {
            ItemSpawner::instance->ReleaseBossAfterCliffs();
        }
        releaseBossAfterCliffs = false;
    }
}

void Cliffs::ResetCliffsAfterCollision() {
    object().setPosition(startPos);
    object().setActive(false);
}

void Cliffs::ChooseCliffs() {
    chooseVariant(cliffs01);
    chooseVariant(cliffs02);
    chooseVariant(cliffs03);
}

} // namespace updraft
