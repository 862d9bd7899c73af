#pragma once

#include <vector>

namespace updraft {

class Overlay;

// A service pumped by the frame loop: outcomes it owes the game are delivered from update() only, so
// they always arrive on the game loop and never inside the call that asked for them.
class LoopService {
public:
    virtual ~LoopService() = default;

    virtual void update([[maybe_unused]] float unscaledDt) {}
    // The screens this service may show; the holder draws and feeds the visible ones.
    virtual std::vector<Overlay*> overlays() { return {}; }
};

} // namespace updraft
