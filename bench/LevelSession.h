#pragma once

#include "platform/prefs/MemoryPrefStore.h"
#include "platform/runtime/Runtime.h"

#include <memory>

namespace updraft::bench {

// Level 1 as the replay test plays it: seed 10, progress in memory, the local outside services, and
// from the end of the countdown a fixed hand of swipes with the balloon made invincible every 2.5 s, so
// that it lives through the cliff run, the waves and the items for as long as the run goes on.
class LevelSession {
public:
    static constexpr float kFrameSeconds = 1.0f / 60.0f;

    // Registers every component class and clip (once per process) and starts level 1.
    LevelSession();
    LevelSession(const LevelSession&) = delete;
    LevelSession& operator=(const LevelSession&) = delete;
    ~LevelSession();

    // One frame of 1/60 s with the hand's input for it.
    void frame();
    long long frames() const { return frames_; }
    World& world() { return runtime_->world(); }
    // Objects in the world, parked ones included: it grows when a pool builds a new object.
    size_t objectCount() const;

private:
    InputFrame input();
    InputFrame pointerAt(Vec3 world, bool down);

    MemoryPrefStore prefs_;
    std::unique_ptr<Runtime> runtime_;
    long long frames_ = 0;
    Vec3 lastScreen_{};
};

// Every component class of the platform and the game, and the built-in clips; safe to call again.
void registerEverything();

} // namespace updraft::bench
