/*
 * Turns an object a little on each physics step about an axis fixed at start, and offers a routine
 * that bobs it up and down. The start step records both the axis and the resting height, so a
 * later change of direction has no effect on the spin.
 */
#include "props/base_rotation.h"

#include "platform/core/engine_context.h"
#include "platform/core/transform.h"
#include "platform/math/quaternion.h"
#include "platform/tween/ease.h"
#include "platform/tween/transform_tweens.h"

engine::Vector3 BaseRotation::Axis(DirectionEnum direction) {
    switch (direction) {
        case DirectionEnum::X:
            return {-1.0f, 0.0f, 0.0f};
        case DirectionEnum::Y:
            return {0.0f, 1.0f, 0.0f};
        case DirectionEnum::Z:
            return {0.0f, 0.0f, 1.0f};
    }
    return engine::Vector3::up;
}

void BaseRotation::OnStart() {
    vDir = Axis(direction);
    posY = transform().position().y;
}

void BaseRotation::OnPhysicsStep() {
    if (stop) return;
    // The real frame time on every physics step, as the spin has always been tuned.
    const float degrees = speed * context().time().unscaledDeltaTime();
    engine::Transform& t = transform();
    // Multiplying on the right turns about the object's own axis. At speed 100 and a frame of 0.02
    // s, each step adds 2 degrees.
    t.SetLocalRotation(t.localRotation() * engine::Quaternion::AngleAxis(degrees, vDir));
}

engine::Routine BaseRotation::MoneyMove() {
    const engine::Handle<BaseRotation> self(this);
    for (;;) {
        BaseRotation* me = self.Get();
        if (!me) co_return;
        engine::Transform& t = me->transform();
        co_await engine::TweenPositionAxis(t, engine::Axis::Y, t.position().y + me->offest, 0.9f)
            .SetEase(engine::Ease::OutCubic);
        // The object may have been destroyed during the tween, so the handle is resolved again
        // after the wait.
        me = self.Get();
        if (!me) co_return;
        co_await engine::TweenPositionAxis(me->transform(), engine::Axis::Y, me->posY, 0.9f)
            .SetEase(engine::Ease::InCubic);
    }
}
