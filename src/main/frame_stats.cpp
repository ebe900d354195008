/*
 * Counts frame times into buckets whose edges grow by a constant factor, then walks the counts
 * from the smallest bucket up to find each percentile. Adding a frame touches one bucket and keeps
 * no list of times.
 */
#include "main/frame_stats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

std::size_t BucketOf(double seconds) {
    if (!(seconds > FrameStats::kSmallest)) return 0;  // NaN, negatives and tiny times count as the smallest
    // Rounding up picks the first bucket whose upper edge reaches the time: 1 ms gives 6911.2
    // steps, so bucket 6912 with an edge near 1.0008 ms.
    const double steps = std::ceil(std::log(seconds / FrameStats::kSmallest) / std::log(FrameStats::kGrowth));
    return static_cast<std::size_t>(std::min(steps, static_cast<double>(FrameStats::kBuckets - 1)));
}

}  // namespace

void FrameStats::Add(double seconds) {
    ++counts_[BucketOf(seconds)];
    ++frames_;
    // A NaN fails this comparison, so it is counted as a frame but leaves the maximum alone.
    if (seconds > max_) max_ = seconds;
}

double FrameStats::BucketSeconds(std::size_t index) const {
    return std::min(kSmallest * std::pow(kGrowth, static_cast<double>(index)), max_);
}

std::string FrameStats::Summary() const {
    // The nearest rank: the smallest value with at least `fraction` of the frames at or below it.
    const auto rank = [&](double fraction) {
        if (frames_ == 0) return 0.0;
        // With 10 frames, p99 wants ceil(9.9), the 10th smallest.
        const auto wanted = std::clamp<std::uint64_t>(
            static_cast<std::uint64_t>(std::ceil(fraction * static_cast<double>(frames_))), 1, frames_);
        std::uint64_t seen = 0;
        for (std::size_t i = 0; i < kBuckets; ++i) {
            seen += counts_[i];
            if (seen >= wanted) return BucketSeconds(i) * 1000.0;
        }
        return max_ * 1000.0;
    };
    char line[160];
    std::snprintf(line, sizeof line, "frames %llu, median %.3f ms, p99 %.3f ms, max %.3f ms",
                  static_cast<unsigned long long>(frames_), rank(0.5), rank(0.99), max_ * 1000.0);
    return line;
}
