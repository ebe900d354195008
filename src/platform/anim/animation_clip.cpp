#include "platform/anim/animation_clip.h"

#include <algorithm>

namespace engine {

AnimationClip::AnimationClip(std::string name, float length, bool looping)
    : name_(std::move(name)), length_(length > 0.0f ? length : 0.0f), looping_(looping) {}

TransformCurve& AnimationClip::CurveFor(std::string_view path, ClipProperty property) {
    for (auto& curve : curves_)
        if (curve.property() == property && curve.path() == path) return curve;
    return curves_.emplace_back(std::string(path), property);
}

void AnimationClip::AddPositionKey(std::string_view path, float time, Vector3 value) {
    CurveFor(path, ClipProperty::LocalPosition).AddKey(time, ToVector4(value, 0.0f));
}

void AnimationClip::AddRotationKey(std::string_view path, float time, Quaternion value) {
    const Quaternion q = value.Normalized();
    CurveFor(path, ClipProperty::LocalRotation).AddKey(time, {q.x, q.y, q.z, q.w});
}

void AnimationClip::AddScaleKey(std::string_view path, float time, Vector3 value) {
    CurveFor(path, ClipProperty::LocalScale).AddKey(time, ToVector4(value, 0.0f));
}

void AnimationClip::AddEvent(const AnimationEvent& event) {
    auto at = std::upper_bound(events_.begin(), events_.end(), event.time,
                               [](float t, const AnimationEvent& e) { return t < e.time; });
    events_.insert(at, event);
}

}  // namespace engine
