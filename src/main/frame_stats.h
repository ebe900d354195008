#pragma once

#include <string>
#include <vector>

// The real time of each frame's own work, summed up at exit for --stats.
class FrameStats {
public:
    FrameStats() { seconds_.reserve(1u << 16); }

    void Add(double seconds) { seconds_.push_back(seconds); }
    // "frames N, median X ms, p99 Y ms, max Z ms" (nearest-rank percentiles).
    std::string Summary() const;

private:
    std::vector<double> seconds_;
};
