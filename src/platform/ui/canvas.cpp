#include "platform/ui/canvas.h"

namespace engine {

Canvas::Canvas(CanvasRenderMode mode) : renderMode_(mode) {}

}  // namespace engine
