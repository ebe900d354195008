/*
 * Sorts the keys once when they are set, so that evaluation can clamp at both ends and then walk
 * forward.
 */
#include "platform/render/linear_curve.h"

#include <algorithm>

namespace engine {

void LinearCurve::SetKeys(std::vector<Key> keys) {
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
    keys_ = std::move(keys);
}

float LinearCurve::Evaluate(float time) const {
    if (keys_.empty()) return 1.0f;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // A time at or past the last key has already returned, so i + 1 stays in range.
    std::size_t i = 0;
    while (keys_[i + 1].time <= time) ++i;
    const Key& a = keys_[i];
    const Key& b = keys_[i + 1];
    const float span = b.time - a.time;
    return span > 0.0f ? a.value + (b.value - a.value) * (time - a.time) / span : b.value;
}

}  // namespace engine
