#pragma once

#include <cstddef>
#include <vector>

namespace updraft::bench {

// Frame times in microseconds, summed up as the benchmarks report them.
struct FrameStats {
    double mean = 0;
    double p99 = 0;
    double max = 0;
    // The mean and p99 of the busiest `window` frames in a row.
    double busiestMean = 0;
    double busiestP99 = 0;

    static FrameStats of(const std::vector<double>& micros, size_t window);
};

} // namespace updraft::bench
