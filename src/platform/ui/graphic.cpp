/*
 * Looks up a graphic's canvas and rectangle anew on each call, so the answers follow later changes
 * to the hierarchy.
 */
#include "platform/ui/graphic.h"

#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace engine {

Canvas* Graphic::canvas() const { return gameObject().GetComponentInParent<Canvas>(); }

RectTransform* Graphic::rectTransform() const { return gameObject().GetComponent<RectTransform>(); }

void Graphic::Populate(GraphicMesh&, const Rect&) const {}

}  // namespace engine
