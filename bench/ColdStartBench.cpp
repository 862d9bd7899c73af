// From nothing to the menu's first frame on the screen: SDL and the window, the component registry,
// every template read, the menu loaded, one frame run, drawn and presented. The video driver is the
// environment's (dummy unless told otherwise; DISPLAY=:N SDL_VIDEODRIVER=x11 for a plain X server).
// Progress and the services' data live in memory here, where the app opens two SQLite files.
#include "bench/LevelSession.h"
#include "platform/prefs/MemoryPrefStore.h"
#include "platform/runtime/Runtime.h"
#include "platform/sdl/SdlApp.h"
#include "platform/services/HeadlessHost.h"
#include "platform/services/ServiceSet.h"
#include "platform/services/Services.h"
#include "platform/world/Time.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

namespace updraft::bench {
namespace {

constexpr int kMenu = 1;
constexpr std::chrono::milliseconds kServerSettles{250};

double msSince(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
}

// Besides the whole time, where it goes: opening SDL and the window, starting the menu (what is left of
// reading the templates, then loading the screen), and its first frame run, drawn and presented.
void BM_ColdStart(benchmark::State& state) {
    double openMs = 0.0;
    double startMs = 0.0;
    double frameMs = 0.0;
    for (auto _ : state) {
        MemoryPrefStore prefs;
        const auto t0 = std::chrono::steady_clock::now();
        registerEverything();
        Time::reset();
        PrefStore::setCurrent(&prefs);
        // As the app does: the templates are read while the window opens.
        auto runtime = std::make_unique<Runtime>();
        runtime->readTemplatesAhead();
        auto app = std::make_unique<SdlApp>();
        const auto opening = std::chrono::steady_clock::now();
        if (!app->open()) {
            state.SkipWithError("no window");
            return;
        }
        openMs += msSince(opening);
        Services::install(ServiceSet::local(":memory:", std::make_unique<HeadlessHost>()));
        const auto starting = std::chrono::steady_clock::now();
        const bool started = runtime->start(kMenu);
        startMs += msSince(starting);
        const auto framing = std::chrono::steady_clock::now();
        if (!started || !app->frame(*runtime, 1.0f / 60.0f)) {
            state.SkipWithError("the menu did not start");
            return;
        }
        frameMs += msSince(framing);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        runtime.reset();
        Services::reset();
        app.reset();
        PrefStore::setCurrent(nullptr);
        // An X server resets itself when its last client leaves, for some 40 ms; a game started cold
        // meets a server long done with that, so the next start waits for it, untimed.
        std::this_thread::sleep_for(kServerSettles);
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["open_ms"] = openMs / n;
    state.counters["start_ms"] = startMs / n;
    state.counters["frame_ms"] = frameMs / n;
}
BENCHMARK(BM_ColdStart)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace updraft::bench
