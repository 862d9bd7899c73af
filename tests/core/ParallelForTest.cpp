#include "platform/core/ParallelFor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

namespace updraft {
namespace {

// Every index is worked on exactly once, however many items and threads there are, and all of it is
// done when the call returns.
TEST(ParallelFor, WorksOnEveryIndexOnceBeforeItReturns) {
    struct Case {
        size_t count;
        unsigned maxThreads;
    } cases[] = {{0, 4}, {1, 4}, {3, 0}, {7, 1}, {500, 3}, {64, 64}};
    for (const Case& c : cases) {
        std::vector<std::atomic<int>> calls(c.count);
        parallelFor(c.count, c.maxThreads, [&calls](size_t i) { ++calls[i]; });
        for (size_t i = 0; i < c.count; ++i) {
            EXPECT_EQ(calls[i].load(), 1) << "index " << i << " of " << c.count << " on " << c.maxThreads;
        }
    }
}

} // namespace
} // namespace updraft
