#pragma once

#include "platform/core/Vec3.h"
#include "platform/world/Component.h"
#include "platform/world/SingleInstance.h"

namespace updraft {

class Camera;

// Turns the player's finger into balloon commands: a swipe up, down, left or right, judged when the
// finger lifts and measured in world units so that it feels the same on every screen. Idle during the
// start countdown.
class DragControl : public Component, public SingleInstance<DragControl> {
public:
    Camera* m_cam = nullptr;
    Vec3 mousePos{};
    // 0 in either means that no press has been recorded.
    float xDown = 0.0f;
    float yDown = 0.0f;
    float xUp = 0.0f;
    float yUp = 0.0f;
    float lastTap = 0.0f;
    bool drag = false;
    float startTimer = 0.0f;

    void onCreated() override;
    void onFrame() override;

    void ResetStartTimer();

private:
    Vec3 pointerInWorld() const;
    void judgeRelease();
    void judgeVertical(float dx, float dy);
    void judgeHorizontal(float dx, float dy);
    void noteTap();
};

} // namespace updraft
