/*
 * Reduces recorded frame times to percentiles and reads the process's peak memory from the kernel.
 */
#include "support/frame_times.h"

#include <sys/resource.h>

#include <algorithm>
#include <cmath>

namespace bench_support {

double FrameTimes::PercentileMs(double fraction) const {
    if (seconds_.empty()) return 0.0;
    // Sorting a copy leaves the recorded order alone.
    std::vector<double> sorted = seconds_;
    std::sort(sorted.begin(), sorted.end());
    const auto n = static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(sorted.size())));
    // Ranks count from 1: half of five frames gives ceil(2.5) = 3, index 2.
    return sorted[std::clamp<std::size_t>(n, 1, sorted.size()) - 1] * 1000.0;
}

double PeakResidentMb() {
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0) return 0.0;
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

}  // namespace bench_support
