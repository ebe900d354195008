#pragma once

#include "platform/core/behaviour.h"
#include "platform/math/color.h"

namespace engine {

class Canvas;
class RectTransform;
struct GraphicMesh;
struct Rect;

// Something a canvas draws in its object's UI rectangle: a colour and whether it takes the pointer.
class Graphic : public Behaviour {
public:
    Color color = Color::white;
    bool raycastTarget = true;

    // A factor the graphic is drawn with on top of `color` (a pressed button's tint); it never changes `color`,
    // so what game code sets meanwhile stays.
    Color drawTint() const { return drawTint_; }
    void SetDrawTint(const Color& tint) { drawTint_ = tint; }

    // The nearest canvas at or above this object, or null.
    Canvas* canvas() const;
    RectTransform* rectTransform() const;

    // Writes the quads that draw this graphic over `rect` (its UI rectangle, local units); the UI system calls
    // it while it builds the canvases each frame. Draws nothing by default.
    virtual void Populate(GraphicMesh& mesh, const Rect& rect) const;

protected:
    Graphic() : Behaviour(false) {}

private:
    Color drawTint_ = Color::white;
};

}  // namespace engine
