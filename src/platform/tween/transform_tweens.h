#pragma once

#include <cstdint>
#include <span>

#include "platform/core/transform.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"
#include "platform/tween/path_options.h"
#include "platform/tween/tween.h"

namespace engine {

enum class Axis : std::uint8_t { X, Y, Z };

// Tweens of a transform, bound to it: they end when it is destroyed and are found by KillTweens(transform)
// and IsTweening(transform). Start values are read when the tween starts. Durations are in seconds.

Tween TweenPosition(Transform& transform, Vector3 to, float duration);
Tween TweenLocalPosition(Transform& transform, Vector3 to, float duration);
// One coordinate of the position; the other two are left as they are on every update.
Tween TweenPositionAxis(Transform& transform, Axis axis, float to, float duration);
Tween TweenLocalPositionAxis(Transform& transform, Axis axis, float to, float duration);
Tween TweenLocalScale(Transform& transform, Vector3 to, float duration);
// Turns to the rotation of these Euler angles (degrees), the short way.
Tween TweenRotation(Transform& transform, Vector3 eulerAngles, float duration);
Tween TweenRotation(Transform& transform, Quaternion to, float duration);
Tween TweenLocalRotation(Transform& transform, Vector3 eulerAngles, float duration);
Tween TweenLocalRotation(Transform& transform, Quaternion to, float duration);
// Travels from where the transform stands through `points` (world space, or the parent's space for the
// local form) at an even speed; the ease shapes the progress along the whole path.
Tween TweenPath(Transform& transform, std::span<const Vector3> points, float duration, PathOptions options = {});
Tween TweenLocalPath(Transform& transform, std::span<const Vector3> points, float duration, PathOptions options = {});

}  // namespace engine
