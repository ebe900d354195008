#include "platform/ui/button.h"

#include "platform/core/callback_guard.h"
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
    const std::vector<Listener> listeners = listeners_;
    const Handle<Button> self(this);
    for (const Listener& l : listeners) {
        if (!self) return;  // a listener destroyed the button
        if (l.owned && !l.owner) continue;
        GuardedCall(this, "button click", l.call);
    }
}

}  // namespace engine
