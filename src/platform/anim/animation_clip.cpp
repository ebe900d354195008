/*
 * Fills a clip with keys and events. Keys are grouped into one curve per path and property, with
 * the value packed into a Vector4 whatever the property, and events go into a list sorted by time.
 */
#include "platform/anim/animation_clip.h"

#include <algorithm>
#include <cmath>

#include "platform/core/debug.h"

namespace engine {

// Written as `length > 0` so that a NaN length becomes 0 as well.
AnimationClip::AnimationClip(std::string name, float length, bool looping)
    : name_(std::move(name)), length_(length > 0.0f ? length : 0.0f), looping_(looping) {}

// The reference is good until the next curve is added, since curves_ may then move its elements.
TransformCurve& AnimationClip::CurveFor(std::string_view path, ClipProperty property) {
    for (auto& curve : curves_)
        if (curve.property() == property && curve.path() == path) return curve;
    return curves_.emplace_back(std::string(path), property);
}

void AnimationClip::AddPositionKey(std::string_view path, float time, Vector3 value) {
    CurveFor(path, ClipProperty::LocalPosition).AddKey(time, ToVector4(value, 0.0f));
}

void AnimationClip::AddRotationKey(std::string_view path, float time, Quaternion value) {
    CurveFor(path, ClipProperty::LocalRotation).AddKey(time, ToVector4(value.Normalized()));
}

void AnimationClip::AddScaleKey(std::string_view path, float time, Vector3 value) {
    CurveFor(path, ClipProperty::LocalScale).AddKey(time, ToVector4(value, 0.0f));
}

void AnimationClip::AddEvent(const AnimationEvent& event) {
    // A time that is not a number has no place in the time order the crossing test relies on.
    if (std::isnan(event.time)) {
        Debug::LogWarning("clip '" + name_ + "': the event '" + event.functionName +
                          "' has no time (not a number) and is not added");
        return;
    }
    // upper_bound gives the place after equal times: with events at 0.2 and 0.5, another at 0.5
    // goes in third.
    auto at = std::upper_bound(events_.begin(), events_.end(), event.time,
                               [](float t, const AnimationEvent& e) { return t < e.time; });
    events_.insert(at, event);
}

}  // namespace engine
