/*
 * Pans the camera by a shift and then takes the shift back, as two tween sequences chained by a
 * callback. Follow switches the virtual camera off and holds the brain, and FollowPlay runs the
 * return leg from wherever the camera then stands. EndPan undoes both when the return leg ends, or
 * when the first leg is killed before handing over.
 */
#include "camera/main_camera_controller.h"

#include <memory>

#include "platform/core/debug.h"
#include "platform/core/engine_context.h"
#include "platform/core/game_object.h"
#include "platform/tween/sequence.h"
#include "platform/tween/transform_tweens.h"
#include "platform/vcam/camera_brain.h"

namespace {

constexpr float kPause = 0.5f;
constexpr float kOrthographicSizeAfter = 5.0f;

}  // namespace

void MainCameraController::OnStart() {
    if (engine::VirtualCamera* camera = virtualCamera.Get()) camera->lens().nearClipPlane = nearClipPlane;
}

void MainCameraController::HoldBrain() {
    // Only the first of overlapping pans touches the brain: a later one would find it already
    // disabled, record brainHeld_ as false and leave it off for good.
    if (pansRunning_++ > 0) return;
    engine::CameraBrain* brain = gameObject().GetComponent<engine::CameraBrain>();
    brainHeld_ = brain && brain->enabled();
    if (brainHeld_) brain->SetEnabled(false);
}

void MainCameraController::ReleaseBrain() {
    // The count can already be 0 here, since FollowPlay may be called without a Follow before it,
    // and must not go negative.
    if (pansRunning_ == 0 || --pansRunning_ > 0) return;
    if (!brainHeld_) return;
    brainHeld_ = false;
    if (engine::CameraBrain* brain = gameObject().GetComponent<engine::CameraBrain>()) brain->SetEnabled(true);
}

void MainCameraController::Follow(const engine::Vector3& point) {
    engine::Transform* p = player.Get();
    if (!p) {
        engine::Debug::Log("MainCameraController: no player to pan from; the camera stays");
        return;
    }
    const engine::Vector3 P = p->position();
    const engine::Vector3 C = transform().position();
    // At speed 1.3 a point 2.6 units away takes 2 s; a speed of zero or less gives a zero duration
    // instead of a division by zero.
    costTime = speed > 0.0f ? engine::Vector3::Distance(P, point) / speed : 0.0f;
    if (engine::VirtualCamera* camera = virtualCamera.Get()) camera->SetEnabled(false);
    HoldBrain();
    const engine::Handle<MainCameraController> self(this);
    // Once this is set, the return leg's own kill handler makes the EndPan call, so the first
    // sequence must not make a second one.
    auto returning = std::make_shared<bool>(false);
    engine::NewSequence(context())
        .Append(engine::TweenPosition(transform(), C - (P - point), costTime).SetEase(engine::Ease::Linear))
        .AppendInterval(kPause)
        .AppendCallback([self, point, returning] {
            *returning = true;
            if (MainCameraController* controller = self.Get()) controller->FollowPlay(point);
        })
        .OnKill([self, returning] {
            // Stopped before the return leg (its tweens killed): the camera goes back to the brain at once.
            if (MainCameraController* controller = self.Get(); controller && !*returning) controller->EndPan();
        })
        .SetTarget(transform());
}

// Follow added point - P and this subtracts it with the player's present P, so a player who moved
// 2 units along x meanwhile leaves the camera 2 units further along x. Without a player the shift
// is zero.
void MainCameraController::FollowPlay(const engine::Vector3& point) {
    engine::Transform* p = player.Get();
    const engine::Vector3 P = p ? p->position() : point;
    const engine::Vector3 C = transform().position();
    const engine::Handle<MainCameraController> self(this);
    engine::NewSequence(context())
        .Append(engine::TweenPosition(transform(), C - (point - P), costTime).SetEase(engine::Ease::Linear))
        .OnComplete([self] {
            // Runs on completion only, so a killed leg leaves the lens size as it was.
            MainCameraController* controller = self.Get();
            if (!controller) return;
            if (engine::VirtualCamera* camera = controller->virtualCamera.Get())
                camera->lens().orthographicSize = kOrthographicSizeAfter;
        })
        .OnKill([self] {
            if (MainCameraController* controller = self.Get()) controller->EndPan();
        })
        .SetTarget(transform());
}

void MainCameraController::EndPan() {
    if (engine::VirtualCamera* camera = virtualCamera.Get()) camera->SetEnabled(true);
    ReleaseBrain();
}
