#pragma once

#include <cstdint>

#include "platform/math/matrix4x4.h"
#include "platform/math/vector3.h"

namespace engine {

class Camera;

// One point of view for a frame's drawing: where it looks from, its clip transform and the layers it draws.
struct RenderView {
    Matrix4x4 viewProjection;
    Vector3 position;
    Vector3 forward = Vector3::forward;
    Vector3 right = Vector3::right;
    Vector3 up = Vector3::up;
    bool orthographic = false;
    std::uint32_t cullingMask = 0xFFFFFFFFu;

    static RenderView FromCamera(const Camera& camera);
};

}  // namespace engine
