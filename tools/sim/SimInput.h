#pragma once

#include "platform/core/Vec3.h"
#include "platform/world/Input.h"

#include <deque>
#include <functional>
#include <optional>

namespace updraft::sim {

// The input a script queued for the frames to come. Each pointer event gets a frame of its own, in the
// order the script gave them, starting with the next frame: `press` then `release` without a step between
// are a press in the next frame and a release in the one after. The back key goes down in the next frame.
class SimInput {
public:
    // World positions, converted to reference pixels when their frame comes.
    using ToScreen = std::function<Vec3(Vec3 world)>;
    // True when an outside-services screen takes the pointer event (the game then sees nothing of it).
    using OverlayTakes = std::function<bool(bool down, float x, float y)>;

    void press(Vec3 world) { queuePointer(true, world); }
    void release(Vec3 world) { queuePointer(false, world); }
    void back();

    // The input of the next frame; consumes it.
    InputFrame next(const ToScreen& toScreen, const OverlayTakes& overlayTakes);

private:
    struct PointerEvent {
        bool down;
        Vec3 world;
    };
    struct Slot {
        std::optional<PointerEvent> pointer;
        bool back = false;
    };

    void queuePointer(bool down, Vec3 world);

    std::deque<Slot> frames_;
    bool held_ = false;
    float x_ = 0.0f;
    float y_ = 0.0f;
};

} // namespace updraft::sim
