#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The real time of each frame's own work, summed up at exit for --stats. Memory stays the same however long the
// run: the times are counted in buckets 0.1% wide (from 1 microsecond to 100 seconds), so the percentiles are
// those of the frames within 0.1%; the count and the maximum are exact.
class FrameStats {
public:
    void Add(double seconds);
    // "frames N, median X ms, p99 Y ms, max Z ms" (nearest-rank percentiles).
    std::string Summary() const;

    static constexpr double kSmallest = 1e-6;
    static constexpr double kLargest = 100.0;
    static constexpr double kGrowth = 1.001;
    static constexpr std::size_t kBuckets = 18432;  // enough for kSmallest * kGrowth^n to pass kLargest

private:
    // The seconds of bucket `index`: its upper edge, never above the largest time counted.
    double BucketSeconds(std::size_t index) const;

    std::vector<std::uint64_t> counts_ = std::vector<std::uint64_t>(kBuckets);  // made once, never grown
    std::uint64_t frames_ = 0;
    double max_ = 0.0;
};
