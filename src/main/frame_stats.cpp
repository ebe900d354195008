#include "main/frame_stats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

std::string FrameStats::Summary() const {
    std::vector<double> sorted = seconds_;
    std::sort(sorted.begin(), sorted.end());
    // The nearest rank: the smallest value with at least `fraction` of the frames at or below it.
    const auto rank = [&](double fraction) {
        if (sorted.empty()) return 0.0;
        const auto n = static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(sorted.size())));
        return sorted[std::clamp<std::size_t>(n, 1, sorted.size()) - 1] * 1000.0;
    };
    char line[160];
    std::snprintf(line, sizeof line, "frames %zu, median %.3f ms, p99 %.3f ms, max %.3f ms", sorted.size(), rank(0.5),
                  rank(0.99), sorted.empty() ? 0.0 : sorted.back() * 1000.0);
    return line;
}
