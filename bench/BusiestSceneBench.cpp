// Level 1 through the runtime for ten minutes of game time, three times over: the cliff run, waves and
// items with the balloon kept alive. Frame times of play (mean, p99, worst, the busiest 10 s; the
// screen's first frame, which runs every component's first-frame step, is reported on its own) and heap
// allocations per frame once the first minute has warmed the pools and caches up: all of them, and
// those of frames in which no pool grew (a pool that runs dry builds one more object of its kind, which
// allocates; that stops once every kind has reached the most the level ever uses at once).
#include "bench/AllocationCounter.h"
#include "bench/FrameStats.h"
#include "bench/LevelSession.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace updraft::bench {
namespace {

constexpr long long kFrames = 10 * 60 * 60;
constexpr long long kWarmUpFrames = 60 * 60;
constexpr size_t kBusiestWindow = 10 * 60;

void BM_BusiestScene(benchmark::State& state) {
    // Every session plays the same frames, so the fastest of each frame over the sessions is its cost
    // without what other programs on the machine took from it.
    std::vector<double> micros(static_cast<size_t>(kFrames), 1e300);
    AllocationCounts warm{};
    AllocationCounts played{};
    AllocationCounts grown{};
    long long growthFrames = 0;
    long long sessions = 0;
    for (auto _ : state) {
        LevelSession session;
        AllocationCounts start = allocationCounts();
        AllocationCounts afterWarmUp{};
        double total = 0;
        size_t objects = session.objectCount();
        for (long long n = 0; n < kFrames; ++n) {
            if (n == kWarmUpFrames) {
                afterWarmUp = allocationCounts();
                traceAllocations(true);
            }
            const AllocationCounts before = allocationCounts();
            const auto t0 = std::chrono::steady_clock::now();
            session.frame();
            const double us =
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
            const size_t now = session.objectCount();
            if (now > objects && n >= kWarmUpFrames) {
                grown = grown + (allocationCounts() - before);
                ++growthFrames;
            }
            objects = now;
            auto& fastest = micros[static_cast<size_t>(n)];
            fastest = std::min(fastest, us);
            total += us;
        }
        traceAllocations(false);
        const AllocationCounts end = allocationCounts();
        warm = warm + (afterWarmUp - start);
        played = played + (end - afterWarmUp);
        ++sessions;
        state.SetIterationTime(total * 1e-6);
    }
    const double firstFrame = micros.front();
    micros.erase(micros.begin());
    const FrameStats stats = FrameStats::of(micros, kBusiestWindow);
    const auto perFrame = [&](long long n) {
        return static_cast<double>(n) / static_cast<double>(sessions * (kFrames - kWarmUpFrames));
    };
    state.counters["mean_us"] = stats.mean;
    state.counters["p99_us"] = stats.p99;
    state.counters["max_us"] = stats.max;
    state.counters["busy10s_mean_us"] = stats.busiestMean;
    state.counters["busy10s_p99_us"] = stats.busiestP99;
    state.counters["allocs_per_frame"] = perFrame(played.own());
    state.counters["steady_allocs_per_frame"] = perFrame((played - grown).own());
    state.counters["growth_frames"] = static_cast<double>(growthFrames) / static_cast<double>(sessions);
    state.counters["new_per_frame"] = perFrame(played.news);
    state.counters["malloc_per_frame"] = perFrame(played.mallocs);
    state.counters["lib_allocs_per_frame"] = perFrame(played.libraries);
    state.counters["first_frame_us"] = firstFrame;
    state.counters["warmup_allocs"] = static_cast<double>(warm.own()) / static_cast<double>(sessions);
}
BENCHMARK(BM_BusiestScene)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace updraft::bench
