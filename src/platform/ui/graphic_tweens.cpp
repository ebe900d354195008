#include "platform/ui/graphic_tweens.h"

#include "platform/core/engine_context.h"
#include "platform/tween/value_tweens.h"

namespace engine {

Tween TweenColor(Graphic& graphic, Color to, float duration) {
    Graphic* g = &graphic;  // the tween ends before a destroyed graphic could be reached
    return TweenColor(
        graphic.context(), &graphic, [g] { return g->color; }, [g](Color c) { g->color = c; }, to, duration);
}

}  // namespace engine
