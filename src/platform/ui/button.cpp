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
    Graphic* g = Target();
    if (!g) return;
    if (pressed) {
        releasedColor_ = g->color;
        g->color = releasedColor_ * pressedTint;
    } else {
        g->color = releasedColor_;
    }
}

void Button::Click() {
    if (!interactable || !isActiveAndEnabled()) return;
    onClick_.Raise(*this, "button click");
}

}  // namespace engine
