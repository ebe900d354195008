/*
 * Keeps the keys sorted by time with no two at the same time, which both the tangents and the
 * segment search rely on. Every added key refreshes the whole curve, so evaluation only reads.
 */
#include "platform/anim/transform_curve.h"

#include <algorithm>

#include "platform/math/hermite.h"
#include "platform/math/quaternion.h"

namespace engine {

void TransformCurve::AddKey(float time, Vector4 value) {
    auto at = std::lower_bound(keys_.begin(), keys_.end(), time, [](const Key& k, float t) { return k.time < t; });
    if (at != keys_.end() && at->time == time) {
        at->value = value;
    } else {
        keys_.insert(at, Key{time, value, {}});
    }
    Refresh();
}

// Keeps neighbouring rotation keys in one hemisphere and recomputes the tangents of every key.
void TransformCurve::Refresh() {
    if (property_ == ClipProperty::LocalRotation) {
        // A quaternion and its negative are the same rotation. Going forward from the first key,
        // each is compared with a neighbour already settled.
        for (std::size_t i = 1; i < keys_.size(); ++i)
            if (Vector4::Dot(keys_[i - 1].value, keys_[i].value) < 0.0f) keys_[i].value = -keys_[i].value;
    }
    for (std::size_t i = 0; i < keys_.size(); ++i) {
        if (i == 0 || i + 1 == keys_.size()) {
            keys_[i].tangent = {};
            continue;
        }
        // Never zero, as key times differ. Keys at 0, 1 and 4 s with x of 0, 2 and 8 give the
        // middle one a tangent of 8 / 4 = 2 per second.
        const float span = keys_[i + 1].time - keys_[i - 1].time;
        keys_[i].tangent = (keys_[i + 1].value - keys_[i - 1].value) / span;
    }
}

Vector4 TransformCurve::Evaluate(float time) const {
    if (keys_.empty()) return {};
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // The two returns above guarantee a key on either side of `time`; exactly on an inner key, the
    // segment starting there is used.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Key& k) { return t < k.time; });
    const Key& b = *next;
    const Key& a = *(next - 1);
    const float span = b.time - a.time;
    const Vector4 v = Hermite(a.value, a.tangent, b.value, b.tangent, span, (time - a.time) / span);
    if (property_ != ClipProperty::LocalRotation) return v;
    return ToVector4(ToQuaternion(v).Normalized());
}

}  // namespace engine
