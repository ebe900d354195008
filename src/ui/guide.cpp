/*
 * Keeps a pointer beside the player and turned toward a target. ShowGuid sets the target and
 * starts the growth; each late frame then checks that the target is alive, compares the distance,
 * and places and turns the pointer.
 */
#include "ui/guide.h"

#include "platform/math/vector2.h"
#include "platform/tween/transform_tweens.h"

void Guide::ShowGuid(engine::Transform& trans) {
    target = &trans;
    pointing_ = true;
    ScaleTo(1.0f);
}

void Guide::ScaleTo(float scale) {
    scaling_.Kill();
    scaling_ = engine::TweenLocalScale(transform(), engine::Vector3::one * scale, scaleTime);
}

void Guide::OnLateFrame() {
    engine::Transform* t = target.Get();
    if (!t && pointing_) {
        // Its target is gone (the level was replaced): nothing to point at, so the guide shrinks away.
        pointing_ = false;
        ScaleTo(0.0f);
    }
    engine::Transform* p = player.Get();
    if (!t || !p) return;
    pointing_ = true;
    const engine::Vector3 to = t->position();
    const engine::Vector3 from = p->position();
    if (engine::Vector3::Distance(from, to) < distance) ScaleTo(0.0f);
    // Worked out on x and z only, keeping the pointer's own height. With the player at x = 0 and
    // the target at x = 10, d.x is -1 and the pointer stands at x = 1.
    const engine::Vector2 d = engine::Vector2{from.x - to.x, from.z - to.z}.Normalized();
    transform().SetPosition({from.x - d.x, transform().position().y, from.z - d.y});
    if (const engine::Vector3 look = to - from; look.SqrMagnitude() > 0.0f) transform().SetForward(look);
}
