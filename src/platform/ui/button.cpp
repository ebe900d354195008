/*
 * Tracks a button's pressed state, moves the pressed tint on and off its graphic, and raises the
 * click listeners.
 */
#include "platform/ui/button.h"

#include "platform/core/game_object.h"
#include "platform/ui/image.h"

namespace engine {

Graphic* Button::Target() const {
    if (Graphic* g = targetGraphic.Get()) return g;
    return gameObject().GetComponent<Image>();
}

void Button::SetPressed(bool pressed) {
    if (pressed == pressed_) return;
    pressed_ = pressed;
    // The remembered graphic is untinted, not Target(), which may answer differently if
    // targetGraphic changed during the press.
    if (Graphic* g = tinted_.Get()) g->SetDrawTint(Color::white);
    tinted_.Reset();
    if (!pressed) return;
    if (Graphic* g = Target()) {
        g->SetDrawTint(pressedTint);
        tinted_ = g;
    }
}

void Button::Click() {
    if (!interactable || !isActiveAndEnabled()) return;
    onClick_.Raise(*this, "button click");
}

}  // namespace engine
