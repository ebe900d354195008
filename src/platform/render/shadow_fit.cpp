/*
 * Wraps the near slice of a camera's view in a ball and fits an orthographic box along the light
 * around it. The ball keeps its size however the camera turns, so the texel size holds still, and
 * its centre is then snapped to the texel grid in light space.
 */
#include "platform/render/shadow_fit.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/math/quaternion.h"
#include "platform/render/camera.h"

namespace engine {

ShadowFit ShadowFit::Around(const Camera& camera, const Vector3& lightDirection, float distance, int resolution) {
    const float nearZ = camera.orthographic() ? camera.nearClipPlane() : std::max(camera.nearClipPlane(), 0.01f);
    // Keeps the slice at least 0.01 deep, even for a zero or negative distance.
    const float farZ = std::max(std::min(camera.farClipPlane(), distance), nearZ + 0.01f);
    std::array<Vector3, 8> corners;
    std::size_t n = 0;
    for (float z : {nearZ, farZ})
        for (float x : {0.0f, 1.0f})
            for (float y : {0.0f, 1.0f}) corners[n++] = camera.ViewportToWorldPoint({x, y, z});
    Vector3 centre = Vector3::zero;
    for (const Vector3& c : corners) centre += c;
    centre /= 8.0f;
    float radius = 0.0f;
    for (const Vector3& c : corners) radius = std::max(radius, Vector3::Distance(c, centre));
    radius = std::ceil(radius * 16.0f) / 16.0f;  // steady as the camera turns

    const Vector3 dir = lightDirection.Normalized() == Vector3::zero ? Vector3::down : lightDirection.Normalized();
    const Quaternion rotation = Quaternion::LookRotation(dir);
    const Quaternion inverse = Quaternion::Inverse(rotation);
    ShadowFit fit;
    const int texels = std::max(resolution, 1);
    fit.texelSize = 2.0f * radius / static_cast<float>(texels);
    Vector3 local = inverse * centre;
    // Only the two axes across the light are snapped: with texels of 0.5 units, 3.7 becomes 3.5.
    local.x = std::floor(local.x / fit.texelSize) * fit.texelSize;
    local.y = std::floor(local.y / fit.texelSize) * fit.texelSize;
    const Vector3 snapped = rotation * local;

    // Casters up to this far beyond the view's ball, toward the light, still throw their shadow into it.
    const float reach = radius + 20.0f;
    // With radius 10, reach is 30: the eye sits 40 before the centre, the ball spans depths 30 to
    // 50, and the box ends at 50.
    const Vector3 eye = snapped - dir * (radius + reach);
    const Matrix4x4 view = Matrix4x4::TRS(eye, rotation, Vector3::one).Inverse();
    const Matrix4x4 projection = Matrix4x4::Ortho(-radius, radius, -radius, radius, 0.0f, 2.0f * radius + reach);
    fit.viewProjection = projection * view;
    return fit;
}

}  // namespace engine
