#pragma once

#include <functional>

#include "platform/math/color.h"
#include "platform/tween/tween.h"

namespace engine {

class EngineContext;
class Object;

// Tweens of a value reached through a getter (read once, when the tween starts) and a setter (called on
// every update). With a target, the tween is bound to it: it ends when the target is destroyed, before the
// getter or setter could reach freed state, so they may capture the target directly. These are what the
// colour shortcuts of images, texts and material properties are built on.

Tween TweenFloat(EngineContext& context, const Object* target, std::function<float()> getter,
                 std::function<void(float)> setter, float to, float duration);
Tween TweenColor(EngineContext& context, const Object* target, std::function<Color()> getter,
                 std::function<void(Color)> setter, Color to, float duration);
// From a given start value to an end value, with only a setter and no target.
Tween TweenValue(EngineContext& context, float from, float to, float duration, std::function<void(float)> setter);

}  // namespace engine
