#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/animation_event.h"
#include "platform/anim/transform_curve.h"
#include "platform/core/object.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"

namespace engine {

// A shared animation asset: a name, a length, whether it loops, the curves it drives and its clip events.
// Held by std::shared_ptr; every animator whose controller names the clip plays this one object, so an
// event added to it fires for all of them.
class AnimationClip final : public Object {
public:
    // A length below 0 reads as 0.
    AnimationClip(std::string name, float length, bool looping = false);

    const std::string& name() const { return name_; }
    float length() const { return length_; }
    bool looping() const { return looping_; }
    void SetLooping(bool looping) { looping_ = looping; }

    // Keys on the local values of the object at `path` ("" is the animated object itself). Animators that
    // already play the clip pick up a new path after Rebind.
    void AddPositionKey(std::string_view path, float time, Vector3 value);
    void AddRotationKey(std::string_view path, float time, Quaternion value);
    void AddScaleKey(std::string_view path, float time, Vector3 value);
    const std::vector<TransformCurve>& curves() const { return curves_; }

    // Adds a copy of `event`. Events are kept in time order; events of equal time in the order added.
    // An event outside [0, length] never fires; one whose time is not a number is logged and not added.
    void AddEvent(const AnimationEvent& event);
    void ClearEvents() { events_.clear(); }
    const std::vector<AnimationEvent>& events() const { return events_; }

private:
    TransformCurve& CurveFor(std::string_view path, ClipProperty property);

    std::string name_;
    float length_;
    bool looping_;
    std::vector<TransformCurve> curves_;
    std::vector<AnimationEvent> events_;
};

}  // namespace engine
