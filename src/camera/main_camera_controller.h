#pragma once

#include "framework/singleton_manager.h"
#include "platform/core/handle.h"
#include "platform/core/transform.h"
#include "platform/math/vector3.h"
#include "platform/vcam/virtual_camera.h"

// On the main camera: pans the camera over to a point of interest and back, with its virtual camera switched off
// meanwhile, and gives that virtual camera's lens its near clip plane at start.
//
// The camera brain on the same object places the camera after every other step of the frame for as long as any
// virtual camera is enabled, and the game's other virtual cameras stay enabled; so a pan also holds the brain
// off until the last running pan has come back, and then the brain takes the camera from where the pan left it.
class MainCameraController : public SingletonManager<MainCameraController> {
public:
    // Set in the scene.
    engine::Handle<engine::VirtualCamera> virtualCamera;
    float speed = 1.3f;           // world units per second
    float nearClipPlane = -3.0f;  // given to the virtual camera's lens at start
    engine::Handle<engine::Transform> player;
    float costTime = 1.0f;  // seconds of each leg of the last pan

    // Shifts the camera by the vector from the player to `point` over distance / speed seconds (linear), waits
    // 0.5 s, then runs FollowPlay.
    void Follow(const engine::Vector3& point);
    // The return leg: takes the shift back, measured against the player's position now, over costTime; then
    // the virtual camera's orthographic size is set to 5 and the virtual camera enabled again.
    void FollowPlay(const engine::Vector3& point);

    // Pans under way (a second Follow during a pan runs beside the first).
    int pansRunning() const { return pansRunning_; }

protected:
    void OnStart() override;

private:
    void HoldBrain();
    void ReleaseBrain();
    // The end of a pan, completed or stopped: the virtual camera on again and the brain back once no pan runs.
    void EndPan();

    int pansRunning_ = 0;
    bool brainHeld_ = false;  // the brain was enabled when the first running pan began, and is off for it
};
