#pragma once

#include <cstddef>
#include <vector>

namespace bench_support {

// The wall times of a run's frames, kept in room reserved up front so that adding one never allocates, and
// their nearest-rank percentiles.
class FrameTimes {
public:
    explicit FrameTimes(std::size_t frames) { seconds_.reserve(frames); }

    void Add(double seconds) {
        if (seconds_.size() < seconds_.capacity()) seconds_.push_back(seconds);
    }
    std::size_t count() const { return seconds_.size(); }
    // Milliseconds: the smallest frame time with at least `fraction` of the frames at or below it.
    double PercentileMs(double fraction) const;
    double MedianMs() const { return PercentileMs(0.5); }
    double P99Ms() const { return PercentileMs(0.99); }
    double MaxMs() const { return PercentileMs(1.0); }

private:
    std::vector<double> seconds_;
};

// The peak resident memory of the process so far, in megabytes (2^20 bytes).
double PeakResidentMb();

}  // namespace bench_support
