#pragma once

#include "platform/math/matrix4x4.h"
#include "platform/math/vector3.h"

namespace engine {

class Camera;

// Where a directional light's shadow map lies: a box along the light around the part of a camera's view from
// its near plane out to `distance`, moved only in whole texels so that shadows do not shimmer as the camera
// moves. `viewProjection` maps world points into the box's clip cube.
struct ShadowFit {
    Matrix4x4 viewProjection;
    // World units per shadow-map texel.
    float texelSize = 0.0f;

    static ShadowFit Around(const Camera& camera, const Vector3& lightDirection, float distance, int resolution);
};

}  // namespace engine
