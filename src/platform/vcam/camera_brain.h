#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"
#include "platform/vcam/lens_settings.h"
#include "platform/vcam/virtual_camera.h"

namespace engine {

class Camera;

// Sits on the object of a real Camera and puts it in the pose and lens of the live virtual camera, blending
// over `defaultBlendTime` seconds (ease in and out) when the live one changes; 0 cuts.
class CameraBrain final : public Behaviour {
public:
    CameraBrain() : Behaviour(false) {}

    float defaultBlendTime = 2.0f;
    // Blends run on unscaled time when set, so slow motion does not slow them.
    bool ignoreTimeScale = false;

    // The active camera, or part of the running blend.
    bool IsLive(const VirtualCamera& camera) const;
    VirtualCamera* activeCamera() const { return active_.Get(); }
    bool isBlending() const { return blending_; }

    // Picks the live camera and places the real one; called by the camera rig in the Cameras phase.
    void UpdateBrain(float scaledDelta, float unscaledDelta);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Pose {
        Vector3 position;
        Quaternion rotation;
        LensSettings lens;
    };
    static Pose PoseOf(const VirtualCamera& camera);
    void Apply(const Pose& pose);

    Handle<VirtualCamera> active_;
    Handle<VirtualCamera> from_;  // the outgoing camera while a blend runs
    Pose fromSnapshot_{};         // used when the outgoing camera is gone
    float blendElapsed_ = 0.0f;
    float blendDuration_ = 0.0f;
    bool blending_ = false;
};

}  // namespace engine
