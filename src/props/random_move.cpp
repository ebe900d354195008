#include "props/random_move.h"

#include "platform/core/game_object.h"
#include "platform/math/quaternion.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/tween_service.h"

void RandomMove::OnFrame() {
    engine::Transform& t = transform();
    if (engine::IsTweening(t)) return;
    const engine::Vector3 target = GetRandomPos();
    const engine::Vector3 away = t.localPosition() - target;
    const float d = away.Magnitude();
    // At the target there is nowhere to go and no direction to face: it stays as it stands.
    if (d < 1e-4f || speed <= 0.0f) return;
    // Forward points from the target toward the object, along its parent's axes.
    t.SetLocalRotation(engine::Quaternion::LookRotation(away));
    walkTween = engine::TweenLocalPosition(t, target, d / speed).SetEase(engine::Ease::Linear);
}
