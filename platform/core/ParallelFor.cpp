/*
 * Lets the caller and its helper threads take indices from one atomic counter until it passes
 * count.
 */
#include "platform/core/ParallelFor.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace updraft {

void parallelFor(size_t count, unsigned maxThreads, const std::function<void(size_t)>& work) {
    std::atomic<size_t> next{0};
    const auto drain = [&next, count, &work] {
        for (size_t i = next++; i < count; i = next++) {
            work(i);
        }
    };
    // The core count may be reported as 0, hence the floor of 1. With 8 cores, a limit of 4 and 3
    // items, two helpers join the caller.
    const size_t wanted = std::min<size_t>(
        {std::max(1u, std::thread::hardware_concurrency()), std::max(1u, maxThreads), count});
    std::vector<std::thread> helpers;
    helpers.reserve(wanted > 0 ? wanted - 1 : 0);
    for (size_t i = 1; i < wanted; ++i) {
        helpers.emplace_back(drain);
    }
    drain();
    for (std::thread& t : helpers) {
        t.join();
    }
}

} // namespace updraft
