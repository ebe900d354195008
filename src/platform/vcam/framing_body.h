#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/core/transform.h"
#include "platform/math/vector3.h"

namespace engine {

// The body of a virtual camera: keeps it at the followed target's position plus a world-space framing offset,
// optionally damped (seconds to close most of the gap; 0 follows exactly). Rotation is left to the camera.
class FramingBody final : public Behaviour {
public:
    FramingBody() : Behaviour(false) {}

    Handle<Transform> follow;
    Vector3 offset{0.0f, 10.0f, -10.0f};
    float damping = 0.0f;

    // Moves the camera object toward its place; called by the camera rig before the brains.
    void UpdatePlacement(float deltaTime);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
