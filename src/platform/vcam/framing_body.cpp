#include "platform/vcam/framing_body.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/vcam/camera_rig.h"

namespace engine {

void FramingBody::UpdatePlacement(float deltaTime) {
    Transform* target = follow.Get();
    if (!target) return;
    const Vector3 goal = target->position() + offset;
    if (damping <= 0.0f || deltaTime <= 0.0f) {
        transform().SetPosition(goal);
        return;
    }
    // Exponential approach: after `damping` seconds about 99% of the gap is closed, whatever the frame rate.
    const float k = 1.0f - std::exp(-4.6f * deltaTime / damping);
    const Vector3 now = transform().position();
    transform().SetPosition(now + (goal - now) * k);
}

}  // namespace engine

namespace engine {

void FramingBody::OnEnable() { context().Service<CameraRig>().Add(*this); }

void FramingBody::OnDisable() { context().Service<CameraRig>().Remove(*this); }

}  // namespace engine
