#pragma once

#include "framework/base_behaviour.h"
#include "platform/core/handle.h"
#include "platform/core/transform.h"

// A follow rig: late in each frame it stands `distance` behind its target and `height` above it, its height
// approached at `heightDamping` per second and its yaw turned toward the target's by at most `rotationDamping`
// degrees per second, and then looks at `lootAt` (the target when empty) with the world's up. Without a target it
// does nothing.
class CameraFollow : public BaseBehaviour {
public:
    // Set in the scene.
    engine::Handle<engine::Transform> target;
    engine::Handle<engine::Transform> lootAt;
    float distance = 10.0f;
    float height = 4.0f;
    float heightDamping = 4.0f;
    float rotationDamping = 100.0f;

protected:
    void OnLateFrame() override;
};
