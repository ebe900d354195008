#pragma once

#include "platform/math/color.h"
#include "platform/tween/tween.h"
#include "platform/ui/graphic.h"

namespace engine {

// A colour tween of an image or a text, bound to it (it ends when the graphic is destroyed).
Tween TweenColor(Graphic& graphic, Color to, float duration);

}  // namespace engine
