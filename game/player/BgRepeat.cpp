#include "game/player/BgRepeat.h"

#include "game/player/BalloonController.h"
#include "platform/world/Time.h"
#include "platform/world/WorldObject.h"

#include <cmath>

namespace updraft {

namespace {

// The far layer moves a tenth of the balloon's sideways distance, the other way.
constexpr float kShiftDivisor = 10.0f;

// The menus scroll the same backdrop with no balloon on the screen.
bool balloonAlive() {
    return BalloonController::instance != nullptr && BalloonController::instance->balloonAlive;
}

} // namespace

void BgRepeat::checkLoaded(std::vector<std::string>& problems) const {
    if (spriteHeight <= 0.0f) {
        problems.push_back("spriteHeight must be above 0, is " + std::to_string(spriteHeight));
    }
    if (scene == nullptr) {
        problems.push_back("scene is required (the holder whose vertical scale sizes the tile)");
    }
    if (backBg && balloon == nullptr) {
        problems.push_back("backBg needs the balloon to shift against");
    }
}

void BgRepeat::onFirstFrame() {
    if (scene != nullptr) {
        spriteHeight *= scene->lossyScale().y;
    }
}

void BgRepeat::onFrame() {
    Scroll();
    if (menu || achievements) {
        return;
    }
    if (backBg && balloonAlive()) {
        Shift();
    }
}

// Game time, so the layer stands still while paused and slows with the slow motion; the remainder is
// taken in double precision so that a long session does not make the layer jitter.
void BgRepeat::Scroll() {
    if (spriteHeight <= 0.0f) {
        return;
    }
    const double height = spriteHeight;
    double offset = std::fmod(Time::time() * static_cast<double>(multiplier), height);
    if (offset < 0.0) {
        offset += height;
    }
    Vec3 p = object().localPosition();
    p.y = static_cast<float>(-offset);
    object().setLocalPosition(p);
}

void BgRepeat::Shift() {
    if (balloon == nullptr) {
        return;
    }
    Vec3 p = object().localPosition();
    p.x = -balloon->position().x / kShiftDivisor;
    object().setLocalPosition(p);
}

} // namespace updraft
