/*
 * Creates the tweens that drive a transform. Each public function picks a TweenKind and passes its
 * goal to one of four helpers, which get a record through Make, write the goal into it and return
 * a Tween handle. Only goals are stored here; no start value is read, so moving the transform
 * before the tween starts changes where it begins.
 */
#include "platform/tween/transform_tweens.h"

#include "platform/core/engine_context.h"
#include "platform/tween/tween_service.h"

namespace engine {

namespace {

// Binds the record to the transform by id rather than by pointer. The service comes from the
// transform's own context, so the tween belongs to the same world.
TweenRecord& Make(Transform& transform, TweenKind kind, float duration) {
    return transform.context().Service<TweenService>().Create(kind, transform.id(), duration);
}

Tween Vector(Transform& transform, TweenKind kind, Vector3 to, float duration) {
    TweenRecord& r = Make(transform, kind, duration);
    TweenStore(r.to, to);
    return Tween(r);
}

Tween Turn(Transform& transform, TweenKind kind, Quaternion to, float duration) {
    TweenRecord& r = Make(transform, kind, duration);
    // Scales the goal to unit length, since only a unit quaternion is a pure rotation and callers
    // may pass one that is not.
    TweenStore(r.to, to.Normalized());
    return Tween(r);
}

Tween OneAxis(Transform& transform, TweenKind kind, Axis axis, float to, float duration) {
    TweenRecord& r = Make(transform, kind, duration);
    r.axis = static_cast<std::uint8_t>(axis);
    // The goal goes into slot 0 whichever axis is chosen; the axis is kept apart in r.axis. A move
    // to 5 along Z stores axis 2 and to[0] = 5, not to[2].
    r.to[0] = to;
    return Tween(r);
}

Tween AlongPath(Transform& transform, TweenKind kind, std::span<const Vector3> points, float duration,
                PathOptions options) {
    TweenRecord& r = Make(transform, kind, duration);
    // Copies the points, because a span owns nothing and the caller's array may be gone before the
    // tween starts. The transform's own position is not among them, as it is not known until then.
    r.extras->pathPoints.assign(points.begin(), points.end());
    r.extras->pathOptions = options;
    return Tween(r);
}

}  // namespace

Tween TweenPosition(Transform& transform, Vector3 to, float duration) {
    return Vector(transform, TweenKind::Position, to, duration);
}

Tween TweenLocalPosition(Transform& transform, Vector3 to, float duration) {
    return Vector(transform, TweenKind::LocalPosition, to, duration);
}

Tween TweenPositionAxis(Transform& transform, Axis axis, float to, float duration) {
    return OneAxis(transform, TweenKind::PositionAxis, axis, to, duration);
}

Tween TweenLocalPositionAxis(Transform& transform, Axis axis, float to, float duration) {
    return OneAxis(transform, TweenKind::LocalPositionAxis, axis, to, duration);
}

Tween TweenLocalScale(Transform& transform, Vector3 to, float duration) {
    return Vector(transform, TweenKind::LocalScale, to, duration);
}

Tween TweenRotation(Transform& transform, Vector3 eulerAngles, float duration) {
    // The angles become a single rotation at once, so whole turns are lost: 450 degrees about one
    // axis ends the same as 90.
    return Turn(transform, TweenKind::Rotation, Quaternion::Euler(eulerAngles), duration);
}

Tween TweenRotation(Transform& transform, Quaternion to, float duration) {
    return Turn(transform, TweenKind::Rotation, to, duration);
}

Tween TweenLocalRotation(Transform& transform, Vector3 eulerAngles, float duration) {
    return Turn(transform, TweenKind::LocalRotation, Quaternion::Euler(eulerAngles), duration);
}

Tween TweenLocalRotation(Transform& transform, Quaternion to, float duration) {
    return Turn(transform, TweenKind::LocalRotation, to, duration);
}

Tween TweenPath(Transform& transform, std::span<const Vector3> points, float duration, PathOptions options) {
    // Path and LocalPath store the same data; the kind alone tells in which space the points are
    // meant.
    return AlongPath(transform, TweenKind::Path, points, duration, options);
}

Tween TweenLocalPath(Transform& transform, std::span<const Vector3> points, float duration, PathOptions options) {
    return AlongPath(transform, TweenKind::LocalPath, points, duration, options);
}

}  // namespace engine
