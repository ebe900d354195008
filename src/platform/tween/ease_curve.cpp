/*
 * Evaluates a keyed curve by finding the two keys around t and blending them with a Hermite
 * segment. The constructors sort the keys once, and Evaluate relies on that order for its binary
 * search.
 */
#include "platform/tween/ease_curve.h"

#include <algorithm>

#include "platform/math/hermite.h"

namespace engine {

EaseCurve::EaseCurve(std::initializer_list<Key> keys) : EaseCurve(std::vector<Key>(keys)) {}

EaseCurve::EaseCurve(std::vector<Key> keys) : keys_(std::move(keys)) {
    // Stable, so keys sharing a time keep the order given. At exactly that time the search passes
    // them all, and the last one begins the segment.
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
    return Hermite(a.value, a.outSlope, b.value, b.inSlope, span, (t - a.time) / span);
}

}  // namespace engine
