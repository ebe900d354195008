#pragma once

#include <span>
#include <vector>

#include "platform/math/vector3.h"
#include "platform/tween/path_options.h"

namespace engine {

// A path as a polyline measured by length, so that a tween travels it at an even speed.
// Built once when its tween starts; evaluating it never allocates.
class SampledPath {
public:
    // `start` (where the object stands) is followed by `points`. Curved paths are sampled `resolution`
    // times per segment.
    void Build(Vector3 start, std::span<const Vector3> points, PathType type, int resolution);
    void Clear();

    // The point at fraction t (clamped to [0, 1]) of the length; exactly the last point at 1.
    Vector3 Evaluate(float t) const;
    // The unit direction of travel at fraction t, or zero on a path without length.
    Vector3 Direction(float t) const;
    float length() const { return distances_.empty() ? 0.0f : distances_.back(); }
    const std::vector<Vector3>& samples() const { return samples_; }

private:
    std::size_t SegmentAt(float distance) const;

    std::vector<Vector3> samples_;
    std::vector<float> distances_;  // distance from the start to each sample
};

}  // namespace engine
