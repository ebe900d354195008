#include "platform/tween/ease_curve.h"

#include <algorithm>

namespace engine {

EaseCurve::EaseCurve(std::initializer_list<Key> keys) : EaseCurve(std::vector<Key>(keys)) {}

EaseCurve::EaseCurve(std::vector<Key> keys) : keys_(std::move(keys)) {
    std::stable_sort(keys_.begin(), keys_.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

EaseCurve EaseCurve::Linear() { return EaseCurve({{0.0f, 0.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}}); }

float EaseCurve::Evaluate(float t) const {
    if (keys_.empty()) return t;
    if (!(t > keys_.front().time)) return keys_.front().value;  // NaN too: it would find no segment
    if (t >= keys_.back().time) return keys_.back().value;
    const auto next = std::upper_bound(keys_.begin(), keys_.end(), t, [](float v, const Key& k) { return v < k.time; });
    const Key& b = *next;
    const Key& a = *(next - 1);
    const float span = b.time - a.time;
    if (span <= 0.0f) return b.value;
    const float s = (t - a.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    return (2.0f * s3 - 3.0f * s2 + 1.0f) * a.value + (s3 - 2.0f * s2 + s) * span * a.outSlope +
           (-2.0f * s3 + 3.0f * s2) * b.value + (s3 - s2) * span * b.inSlope;
}

}  // namespace engine
