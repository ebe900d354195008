#include "ui/tap_to_start.h"

#include "platform/core/engine_context.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/tween_service.h"

engine::Routine TapToStart::Hand() {
    // Each pass ends where the next begins, as if the routine started itself again.
    for (;;) {
        co_await engine::TweenLocalPositionAxis(transform(), engine::Axis::X, kLeft, kSwingSeconds);
        co_await engine::TweenLocalPositionAxis(transform(), engine::Axis::X, kRight, kSwingSeconds);
    }
}

void TapToStart::StartSwing() {
    engine::KillTweens(transform());  // the half-swing the hiding interrupted
    StartCoroutine(Hand());
}

void TapToStart::OnStart() {
    started_ = true;
    StartSwing();
}

void TapToStart::OnEnable() {
    if (started_) StartSwing();
}

void TapToStart::OnFrame() {
    if (!context().Service<engine::Input>().GetPointerDown()) return;
    if (engine::Transform* parent = transform().parent()) parent->gameObject().SetActive(false);
}
