#include "game/player/DragControl.h"

#include "game/boss/Companion.h"
#include "game/player/BalloonController.h"
#include "platform/media/Camera.h"
#include "platform/world/Input.h"
#include "platform/world/Time.h"

#include <cmath>

namespace updraft {

namespace {

constexpr float kStartTime = 5.0f;
constexpr float kSwipeLength = 0.3f;
constexpr float kDoubleTap = 0.3f;

void markSwipe() {
    BalloonController::instance->clearParticlesOnce = true;
}

} // namespace

void DragControl::onCreated() {
    registerInstance();
    if (m_cam == nullptr) {
        m_cam = Camera::main();
    }
}

void DragControl::onFrame() {
    startTimer -= Time::deltaTime();
    if (startTimer > 0.0f) {
        return;
    }
    mousePos = pointerInWorld();
    if (Input::pointerDown()) {
        xDown = mousePos.x;
        yDown = mousePos.y;
    }
    if (Input::pointerUp() && xDown != 0.0f && yDown != 0.0f) {
        judgeRelease();
    }
    noteTap();
}

// The level's camera may come after this component in the screen; until then the main one serves.
Vec3 DragControl::pointerInWorld() const {
    const Vec3 screen = Input::pointerPosition();
    return m_cam != nullptr ? m_cam->screenToWorld(screen) : Camera::mainScreenToWorld(screen);
}

// Every comparison is strict: exactly 0.3 units on an axis is neither a swipe on it nor part of a tap,
// so `drag` keeps its value.
void DragControl::judgeRelease() {
    xUp = mousePos.x;
    yUp = mousePos.y;
    const float dx = std::fabs(xDown - xUp);
    const float dy = std::fabs(yDown - yUp);
    judgeVertical(dx, dy);
    judgeHorizontal(dx, dy);
    if (dx < kSwipeLength && dy < kSwipeLength) {
        drag = false;
    }
}

void DragControl::judgeVertical(float dx, float dy) {
    if (dy <= kSwipeLength) {
        return;
    }
    drag = true;
    if (dy <= dx) {
        return;
    }
    if (yDown < yUp) {
        BalloonController::instance->MoveUp();
    } else {
        BalloonController::instance->MoveDown();
    }
    markSwipe();
}

void DragControl::judgeHorizontal(float dx, float dy) {
    if (dx <= kSwipeLength) {
        return;
    }
    drag = true;
    if (dx <= dy) {
        return;
    }
    if (xDown > xUp) {
        BalloonController::instance->Left();
    } else {
        BalloonController::instance->Right();
    }
    markSwipe();
}

// Presses count toward a double tap only at normal speed, so neither a slow motion nor a pause lets one
// through. A second press within 0.3 s of the last, after a tap rather than a swipe, sends the companion.
void DragControl::noteTap() {
    if (!Input::pointerDown() || Time::timeScale() != 1.0f) {
        return;
    }
    const float now = static_cast<float>(Time::time());
    // The companion is optional: a level may hold none.
    if (now - lastTap < kDoubleTap && !drag && Companion::instance != nullptr) {
        Companion::instance->standBy = false;
    }
    lastTap = now;
}

void DragControl::ResetStartTimer() {
    startTimer = kStartTime;
}

} // namespace updraft
