// A frame of the runtime with 200 busy objects: time per frame and heap allocations per frame.
#include "platform/media/Sprite.h"
#include "platform/physics/CircleArea.h"
#include "platform/physics/ContactSystem.h"
#include "platform/world/Component.h"
#include "platform/world/Time.h"
#include "platform/world/World.h"
#include "platform/world/WorldObject.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long long> g_allocations{0};
} // namespace

// Every heap allocation of the program is counted here. The replacements pair malloc with free, which
// GCC cannot see through.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size != 0 ? size : 1)) {
        return p;
    }
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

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
    long long before = g_allocations.load();
    long long frames = 0;
    for (auto _ : state) {
        busy.frame();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(g_allocations.load() - before) / static_cast<double>(frames));
}
BENCHMARK(BM_Frame200Objects)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
