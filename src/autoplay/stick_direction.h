#pragma once

#include "platform/math/vector2.h"
#include "platform/math/vector3.h"

// The finger's offset from the on-screen stick's centre, in pixels (`pixels` long), that turns and walks the
// character along `worldDirection` over the ground, for a camera looking along `cameraForward`: the stick takes
// screen up as the camera's forward over the ground and screen right as its right. Zero for no direction.
engine::Vector2 StickOffset(const engine::Vector3& worldDirection, const engine::Vector3& cameraForward, float pixels);

// The facing, over the ground, with which a dart let go `handRight` metres to the right of the body at `from`
// flies straight through `target`. Straight at the target when it is nearer than the hand is wide.
engine::Vector3 ThrowFacing(const engine::Vector3& from, const engine::Vector3& target, float handRight);
