/*
 * Boils a list of frame times down to mean, 99th percentile and maximum, for the whole run and for
 * its busiest stretch of consecutive frames.
 */
#include "bench/FrameStats.h"

#include <algorithm>
#include <numeric>

namespace updraft::bench {

namespace {
// Takes a copy because nth_element reorders it; values must not be empty. For 600 values the index
// is 599 * 99 / 100 = 593, leaving six at or above it.
double percentile99(std::vector<double> values) {
    auto at = values.begin() + static_cast<long>((values.size() - 1) * 99 / 100);
    std::nth_element(values.begin(), at, values.end());
    return *at;
}
} // namespace

FrameStats FrameStats::of(const std::vector<double>& micros, size_t window) {
    FrameStats s;
    if (micros.empty()) {
        return s;
    }
    window = std::min(window, micros.size());
    double sum = std::accumulate(micros.begin(), micros.begin() + static_cast<long>(window), 0.0);
    double busiest = sum;
    size_t busiestStart = 0;
    // Slides the window one frame at a time. With {1, 5, 4, 2} and a window of 2 the sums are 6,
    // 9, 6, so busiestStart becomes 2 + 1 - 2 = 1; on a tie the earlier window stays.
    for (size_t n = window; n < micros.size(); ++n) {
        sum += micros[n] - micros[n - window];
        if (sum > busiest) {
            busiest = sum;
            busiestStart = n + 1 - window;
        }
    }
    const auto first = micros.begin() + static_cast<long>(busiestStart);
    s.busiestMean = busiest / static_cast<double>(window);
    s.busiestP99 = percentile99({first, first + static_cast<long>(window)});
    s.mean = std::accumulate(micros.begin(), micros.end(), 0.0) / static_cast<double>(micros.size());
    s.p99 = percentile99(micros);
    s.max = *std::max_element(micros.begin(), micros.end());
    return s;
}

} // namespace updraft::bench
