// A frame of the runtime with 200 busy objects: time per frame and heap allocations per frame.
#include "bench/AllocationCounter.h"
#include "platform/media/Sprite.h"
#include "platform/physics/CircleArea.h"
#include "platform/physics/ContactSystem.h"
#include "platform/world/Component.h"
#include "platform/world/Time.h"
#include "platform/world/World.h"
#include "platform/world/WorldObject.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

using namespace updraft;

// Moves its object along a circle each frame.
class Orbit : public Component {
public:
    float phase = 0.0f;
    void onFrame() override {
        phase += Time::deltaTime();
        object().setLocalPosition({std::cos(phase) * 3.0f, std::sin(phase * 1.3f) * 4.0f, 0.0f});
    }
};

// A sequence that flips the sprite's order now and then, for ever.
class Blinker : public Component {
public:
    void onFirstFrame() override { startRoutine(Blink()); }
    Routine Blink() {
        for (;;) {
            co_await wait(0.25f);
            if (auto* s = object().getComponent<Sprite>()) {
                s->sortingOrder = -s->sortingOrder;
            }
        }
    }
};

class Busy {
public:
    Busy() {
        world.addSystem(&contacts);
        for (int i = 0; i < 200; ++i) {
            WorldObject* o = world.createObject("Object");
            o->addComponent<Sprite>()->sortingOrder = i % 7;
            o->addComponent<CircleArea>()->radius = 0.2f;
            o->addComponent<Orbit>()->phase = static_cast<float>(i) * 0.1f;
            o->addComponent<Blinker>();
        }
    }
    void frame() { world.frame(1.0f / 60.0f, {}); }

    // The contact system outlives the world, whose areas leave it when they are destroyed.
    ContactSystem contacts;
    World world;
};

void BM_Frame200Objects(benchmark::State& state) {
    Time::reset();
    Busy busy;
    for (int i = 0; i < 120; ++i) {
        busy.frame();
    }
    const updraft::bench::AllocationCounts before = updraft::bench::allocationCounts();
    long long frames = 0;
    for (auto _ : state) {
        busy.frame();
        ++frames;
    }
    const updraft::bench::AllocationCounts made = updraft::bench::allocationCounts() - before;
    state.counters["allocs_per_frame"] = static_cast<double>(made.own()) / static_cast<double>(frames);
}
BENCHMARK(BM_Frame200Objects)->Unit(benchmark::kMicrosecond);

} // namespace
