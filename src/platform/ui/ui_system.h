#pragma once

#include <vector>

#include "platform/core/engine_context.h"
#include "platform/core/handle.h"
#include "platform/math/vector2.h"
#include "platform/ui/text_layout.h"

namespace engine {

class Button;
class Canvas;
class Graphic;
class RectTransform;

// The canvases of one context. In the Ui phase (after input) it routes finger presses to UI elements: a press
// over a button's graphic presses it, a release over the same button clicks it. In the Layout phase it places
// every canvas for the current screen, re-applies their UI rectangles top-down and writes the frame's canvas
// geometry for the renderer: canvases in drawing order, each one's graphics in hierarchy order.
class UiSystem final : public EngineService {
public:
    explicit UiSystem(EngineContext& context);

    void Add(Canvas& canvas);
    void Remove(Canvas& canvas);

    // The topmost pointer-taking graphic under a screen point, or null.
    Graphic* Raycast(const Vector2& screenPoint);
    // Whether a finger (InputEvent::kMouse for the mouse) went down on a UI graphic and is still held.
    bool IsPointerOverUi(int finger) const;

    // Sizes and places every canvas and builds their geometry now (also done each frame in the Layout phase).
    void Layout();

private:
    struct Press {
        int finger;
        Handle<Button> button;
        bool overUi;
    };
    void RoutePointer();
    void BuildGeometry(const Canvas& canvas);
    const std::vector<Canvas*>& SortedCanvases();

    EngineContext& context_;
    std::vector<Handle<Canvas>> canvases_;
    std::vector<Press> presses_;
    std::vector<Canvas*> sorted_;
    std::vector<Graphic*> graphics_;
    std::vector<RectTransform*> rects_;
    std::vector<GlyphQuad> glyphs_;
};

}  // namespace engine
