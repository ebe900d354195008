/*
 * Turns a list of points into a polyline with running distances, then answers queries by fraction
 * of the total length. Build fills samples_ and distances_ in step, one distance per sample, and
 * SegmentAt searches the distances for both Evaluate and Direction. Equal steps of t therefore
 * cover equal lengths however unevenly the points lie.
 */
#include "platform/tween/sampled_path.h"

#include <algorithm>

namespace engine {

namespace {

// The segment from p1 (s = 0) to p2 (s = 1); p0 and p3 only shape the slopes at its ends.
Vector3 CatmullRom(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float s) {
    const float s2 = s * s;
    const float s3 = s2 * s;
    return ((p1 * 2.0f) + (p2 - p0) * s + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * s2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * s3) *
           0.5f;
}

}  // namespace

void SampledPath::Build(Vector3 start, std::span<const Vector3> points, PathType type, int resolution) {
    Clear();
    samples_.push_back(start);
    if (type == PathType::Linear || points.empty()) {
        samples_.insert(samples_.end(), points.begin(), points.end());
    } else {
        const int steps = std::max(1, resolution);
        // Knots: the start, the points, with the ends doubled so the curve passes through both.
        auto knot = [&](std::ptrdiff_t i) {
            const auto last = static_cast<std::ptrdiff_t>(points.size());
            // Knot 0 is the start and knot i is points[i - 1]. Indices -1 and last + 1, asked for
            // by the first and last segments, fall back to the end knots.
            if (i <= 0) return start;
            return points[static_cast<std::size_t>(std::min(i, last) - 1)];
        };
        const auto segments = static_cast<std::ptrdiff_t>(points.size());
        for (std::ptrdiff_t seg = 0; seg < segments; ++seg) {
            // Begins at 1 because the segment's first point is already the previous sample. The
            // last step stores the knot itself, so rounding cannot move the curve off a given
            // point.
            for (int k = 1; k <= steps; ++k) {
                const float s = static_cast<float>(k) / static_cast<float>(steps);
                samples_.push_back(k == steps ? knot(seg + 1)
                                              : CatmullRom(knot(seg - 1), knot(seg), knot(seg + 1), knot(seg + 2), s));
            }
        }
    }
    distances_.reserve(samples_.size());
    float total = 0.0f;
    distances_.push_back(0.0f);
    for (std::size_t i = 1; i < samples_.size(); ++i) {
        total += Vector3::Distance(samples_[i - 1], samples_[i]);
        distances_.push_back(total);
    }
}

void SampledPath::Clear() {
    samples_.clear();
    distances_.clear();
}

std::size_t SampledPath::SegmentAt(float distance) const {
    // The first sample lying beyond `distance` ends the segment.
    const auto it = std::upper_bound(distances_.begin(), distances_.end(), distance);
    const auto end = static_cast<std::size_t>(it - distances_.begin());
    // Needs at least two samples, which both callers ensure. With distances 0, 2, 5 a query at 5
    // finds no larger entry and gives 3, which is clamped to 2, the last segment.
    return std::clamp<std::size_t>(end, 1, samples_.size() - 1);
}

Vector3 SampledPath::Evaluate(float t) const {
    if (samples_.empty()) return Vector3::zero;
    if (t >= 1.0f) return samples_.back();
    if (!(t > 0.0f) || samples_.size() == 1) return samples_.front();
    const float total = length();
    // With no length there is nothing to travel, so the path is at its end as soon as t is above
    // 0.
    if (total <= 0.0f) return samples_.back();
    const float at = t * total;
    const std::size_t i = SegmentAt(at);
    const float span = distances_[i] - distances_[i - 1];
    // With distances 0, 2, 8 and t = 0.5, at is 4, the segment is the second, and s = (4 - 2) / 6,
    // a third of the way.
    const float s = span > 0.0f ? (at - distances_[i - 1]) / span : 1.0f;
    return Vector3::LerpUnclamped(samples_[i - 1], samples_[i], s);
}

Vector3 SampledPath::Direction(float t) const {
    if (samples_.size() < 2 || length() <= 0.0f) return Vector3::zero;
    std::size_t i = SegmentAt(std::clamp(t, 0.0f, 1.0f) * length());
    // Skip segments of no length (repeated points) in the direction of travel, then backwards.
    for (std::size_t j = i; j < samples_.size(); ++j) {
        const Vector3 d = samples_[j] - samples_[j - 1];
        if (d.SqrMagnitude() > 1e-12f) return d.Normalized();
    }
    for (; i >= 1; --i) {
        const Vector3 d = samples_[i] - samples_[i - 1];
        if (d.SqrMagnitude() > 1e-12f) return d.Normalized();
    }
    return Vector3::zero;
}

}  // namespace engine
