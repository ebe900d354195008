/*
 * Two stateless conversions over the ground plane: a world direction into a stick offset, by
 * projecting it on the camera's axes, and a target into a facing that makes up for the hand's
 * sideways offset.
 */
#include "autoplay/stick_direction.h"

#include <cmath>

namespace {

engine::Vector3 Flat(const engine::Vector3& v) { return {v.x, 0.0f, v.z}; }

}  // namespace

engine::Vector2 StickOffset(const engine::Vector3& worldDirection, const engine::Vector3& cameraForward, float pixels) {
    engine::Vector3 forward = Flat(cameraForward);
    // A camera looking straight down has no heading over the ground, so world forward stands in.
    forward = forward.SqrMagnitude() > 1e-8f ? forward.Normalized() : engine::Vector3::forward;
    const engine::Vector3 right = engine::Vector3::Cross(engine::Vector3::up, forward);
    const engine::Vector3 want = Flat(worldDirection);
    if (want.SqrMagnitude() < 1e-10f) return engine::Vector2::zero;
    const engine::Vector2 screen{engine::Vector3::Dot(want, right), engine::Vector3::Dot(want, forward)};
    return screen.Normalized() * pixels;
}

engine::Vector3 ThrowFacing(const engine::Vector3& from, const engine::Vector3& target, float handRight) {
    const engine::Vector3 to = Flat(target - from);
    const float distance = to.Magnitude();
    if (distance < 1e-4f) return engine::Vector3::forward;
    const float yaw = std::atan2(to.x, to.z);
    // The hand's line lies `handRight` to the right of the facing: turn left by the angle that carries it
    // through the target.
    const float turn = distance > std::fabs(handRight) ? std::asin(handRight / distance) : 0.0f;
    // With the target 2 m away along z and handRight 1, yaw is 0 and turn is asin(0.5), so the
    // facing is 30 degrees to the left.
    const float facing = yaw - turn;
    return {std::sin(facing), 0.0f, std::cos(facing)};
}
