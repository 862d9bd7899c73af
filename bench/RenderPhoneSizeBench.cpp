// A busy frame of level 1 (the cliff run with its diamonds, the balloon, the sky and the HUD) drawn by
// SDL's software renderer at phone size and at the desktop window's size, as a machine without a GPU
// draws it. The world moves on a frame between draws (not timed), so the caches see real play.
#include "bench/AllocationCounter.h"
#include "bench/LevelSession.h"
#include "platform/sdl/SdlRenderer.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>

namespace updraft::bench {
namespace {

constexpr long long kBusyFrame = 900;
constexpr int kWarmUpDraws = 10;

void BM_RenderPhoneSize(benchmark::State& state) {
    const auto w = static_cast<int>(state.range(0));
    const auto h = static_cast<int>(state.range(1));
    LevelSession session;
    while (session.frames() < kBusyFrame - kWarmUpDraws) {
        session.frame();
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    {
        SdlRenderer drawer(renderer, UPDRAFT_ASSET_DIR, surface->format->format);
        // A few frames first, as the window has drawn many before the busy one: the caches fill up.
        for (int n = 0; n < kWarmUpDraws; ++n) {
            session.frame();
            drawer.draw(session.world());
        }
        AllocationCounts drawn{};
        long long frames = 0;
        for (auto _ : state) {
            session.frame();
            const AllocationCounts start = allocationCounts();
            traceAllocations(true);
            const auto t0 = std::chrono::steady_clock::now();
            drawer.draw(session.world());
            SDL_RenderPresent(renderer);
            traceAllocations(false);
            state.SetIterationTime(
                std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
            drawn = drawn + (allocationCounts() - start);
            ++frames;
        }
        const auto perFrame = [frames](long long n) {
            return static_cast<double>(n) / static_cast<double>(frames);
        };
        state.counters["allocs_per_frame"] = perFrame(drawn.own());
        state.counters["sdl_allocs_per_frame"] = perFrame(drawn.sdl);
        state.counters["lib_allocs_per_frame"] = perFrame(drawn.otherLibraries());
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_RenderPhoneSize)
    ->Args({1080, 2340})
    ->Args({450, 975})
    ->UseManualTime()
    ->Iterations(120)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace updraft::bench
