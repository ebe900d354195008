/*
 * Each update asks the rig for the best virtual camera and copies its pose and lens to the real
 * camera, at once or through a blend. A change of camera records the outgoing view before active_
 * is replaced, and the steps after it only advance the blend. With no camera to show, all blend
 * state is dropped and the transform is left alone.
 */
#include "platform/vcam/camera_brain.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/vcam/camera_rig.h"

namespace engine {

bool CameraBrain::IsLive(const VirtualCamera& camera) const {
    return active_.Get() == &camera || (blending_ && from_.Get() == &camera);
}

void CameraBrain::OnEnable() { context().Service<CameraRig>().Add(*this); }

void CameraBrain::OnDisable() { context().Service<CameraRig>().Remove(*this); }

CameraBrain::Pose CameraBrain::PoseOf(const VirtualCamera& camera) {
    return {camera.transform().position(), camera.transform().rotation(), camera.lens()};
}

void CameraBrain::Apply(const Pose& pose) {
    transform().SetPositionAndRotation(pose.position, pose.rotation);
    if (Camera* camera = gameObject().GetComponent<Camera>()) {
        camera->SetFieldOfView(pose.lens.fieldOfView);
        camera->SetClipPlanes(pose.lens.nearClipPlane, pose.lens.farClipPlane);
        camera->SetOrthographicSize(pose.lens.orthographicSize);
    }
}

void CameraBrain::UpdateBrain(float scaledDelta, float unscaledDelta) {
    VirtualCamera* best = context().Service<CameraRig>().Best();
    if (!best) {
        // No virtual camera is enabled: none is live, and the real camera stays where it is (others may move it).
        active_.Reset();
        from_.Reset();
        blending_ = false;
        return;
    }
    VirtualCamera* active = active_.Get();
    if (best != active) {
        // The first camera, or one replacing a destroyed camera, cuts because there is nothing to
        // blend from. This also keeps blendDuration_ above zero for the division below.
        if (!active || defaultBlendTime <= 0.0f) {
            from_.Reset();
            blending_ = false;
        } else {
            // Blend from what is on screen now; mid-blend that is the blend itself.
            Camera* camera = gameObject().GetComponent<Camera>();
            fromSnapshot_ = {transform().position(), transform().rotation(),
                             camera ? LensSettings{camera->fieldOfView(), camera->nearClipPlane(),
                                                   camera->farClipPlane(), camera->orthographicSize()}
                                    : active->lens()};
            // A fresh blend follows the outgoing camera as it moves. Mid-blend the handle stays
            // empty, so the frozen snapshot is used; following the old camera would make the
            // picture jump.
            from_ = blending_ ? Handle<VirtualCamera>() : active_;
            blending_ = true;
            blendElapsed_ = 0.0f;
            blendDuration_ = defaultBlendTime;
        }
        active_ = best;
    }
    if (blending_) {
        blendElapsed_ += ignoreTimeScale ? unscaledDelta : scaledDelta;
        const float t = std::clamp(blendElapsed_ / blendDuration_, 0.0f, 1.0f);
        // Smoothstep, with no speed at either end: t 0.25 gives 0.156, 0.5 gives 0.5.
        const float s = t * t * (3.0f - 2.0f * t);
        const VirtualCamera* from = from_.Get();
        // An outgoing camera that was disabled or destroyed no longer counts, so the blend goes on
        // from the snapshot.
        const Pose a = from && from->isActiveAndEnabled() ? PoseOf(*from) : fromSnapshot_;
        const Pose b = PoseOf(*best);
        auto mix = [s](float x, float y) { return x + (y - x) * s; };
        Apply({a.position + (b.position - a.position) * s,
               Quaternion::Slerp(a.rotation, b.rotation, s),
               {mix(a.lens.fieldOfView, b.lens.fieldOfView), mix(a.lens.nearClipPlane, b.lens.nearClipPlane),
                mix(a.lens.farClipPlane, b.lens.farClipPlane), mix(a.lens.orthographicSize, b.lens.orthographicSize)}});
        // At t 1 the pose just applied was already the target's, so ending here causes no jump.
        if (t >= 1.0f) {
            blending_ = false;
            from_.Reset();
        }
        return;
    }
    from_.Reset();
    Apply(PoseOf(*best));
}

}  // namespace engine
