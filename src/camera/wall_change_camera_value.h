#pragma once

#include "camera/camera_follow.h"
#include "framework/base_behaviour.h"
#include "platform/core/handle.h"

// A trigger in the level that, when the player (a collider tagged "Player") walks into it, gives the follow rig
// its own distance and height: a tighter or wider view for a stretch of the level. Anything else entering it
// changes nothing.
class Wall_ChangeCameraValue : public BaseBehaviour {
public:
    // The rig it changes; empty: the first CameraFollow of the scene.
    engine::Handle<CameraFollow> cameraFollow;
    float distance = 10.0f;
    float height = 4.0f;

protected:
    void OnTriggerEnter(engine::Collider& other) override;
};
