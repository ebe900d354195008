/*
 * Copies a camera's pose, clip transform and culling mask into plain values, so a view already
 * made does not follow later changes to the camera.
 */
#include "platform/render/render_view.h"

#include "platform/core/transform.h"
#include "platform/render/camera.h"

namespace engine {

RenderView RenderView::FromCamera(const Camera& camera) {
    RenderView view;
    // Matrices act on column vectors: the world-to-camera step applies first, then the projection.
    view.viewProjection = camera.projectionMatrix() * camera.worldToCameraMatrix();
    const Transform& t = camera.transform();
    view.position = t.position();
    const Quaternion rotation = t.rotation();
    view.forward = rotation * Vector3::forward;
    view.right = rotation * Vector3::right;
    view.up = rotation * Vector3::up;
    view.orthographic = camera.orthographic();
    view.cullingMask = camera.cullingMask();
    return view;
}

}  // namespace engine
