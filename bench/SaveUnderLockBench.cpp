// What a save costs the frame that makes it while another program holds the progress file's write lock:
// the store may wait only a few ms for the lock and keeps the change for a later try, so the worst
// save and retry together must stay far below a frame.
#include "platform/prefs/SqlitePrefStore.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace updraft::bench {
namespace {

namespace fs = std::filesystem;

void BM_SaveUnderLock(benchmark::State& state) {
    const fs::path folder = fs::temp_directory_path() / ("updraft-bench-lock-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const std::string path = (folder / "progress.db").string();
    SqlitePrefStore::open(path)->setInt("Diamonds", 120);

    sqlite3* holder = nullptr;
    sqlite3_open(path.c_str(), &holder);
    sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    {
        auto store = SqlitePrefStore::open(path);
        double worstMs = 0;
        int value = 0;
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            store->setInt("Diamonds", ++value);
            store->retrySaving();
            const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
            state.SetIterationTime(took.count());
            worstMs = std::max(worstMs, took.count() * 1000.0);
        }
        state.counters["worst_ms"] = worstMs;
        if (store->persistent()) {
            state.SkipWithError("the lock did not hold the saves back");
        }
    }
    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    fs::remove_all(folder);
}
BENCHMARK(BM_SaveUnderLock)->UseManualTime()->Iterations(200)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace updraft::bench
