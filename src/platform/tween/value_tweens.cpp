/*
 * Builds tweens whose value is reached through callbacks. Make asks the context's TweenService for
 * a playing record, and each builder then stores its callbacks and end value in that record before
 * wrapping it in a Tween.
 */
#include "platform/tween/value_tweens.h"

#include "platform/core/engine_context.h"
#include "platform/tween/tween_service.h"

namespace engine {

namespace {

// A null target is passed on as a default ObjectId, so the record is bound to no object.
TweenRecord& Make(EngineContext& context, const Object* target, TweenKind kind, float duration) {
    return context.Service<TweenService>().Create(kind, target ? target->id() : ObjectId{}, duration);
}

}  // namespace

Tween TweenFloat(EngineContext& context, const Object* target, std::function<float()> getter,
                 std::function<void(float)> setter, float to, float duration) {
    TweenRecord& r = Make(context, target, TweenKind::Float, duration);
    r.extras->getFloat = std::move(getter);
    r.extras->setFloat = std::move(setter);
    r.to[0] = to;
    return Tween(r);
}

Tween TweenColor(EngineContext& context, const Object* target, std::function<Color()> getter,
                 std::function<void(Color)> setter, Color to, float duration) {
    TweenRecord& r = Make(context, target, TweenKind::Color, duration);
    r.extras->getColor = std::move(getter);
    r.extras->setColor = std::move(setter);
    TweenStore(r.to, to);
    return Tween(r);
}

Tween TweenValue(EngineContext& context, float from, float to, float duration, std::function<void(float)> setter) {
    TweenRecord& r = Make(context, nullptr, TweenKind::Float, duration);
    r.extras->setFloat = std::move(setter);
    // No getter is stored here, so the start value has to be marked as given and written into the
    // record.
    r.fromGiven = true;
    r.from[0] = from;
    r.to[0] = to;
    return Tween(r);
}

}  // namespace engine
