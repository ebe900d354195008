#pragma once

#include <functional>

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/core/listener_list.h"
#include "platform/math/color.h"
#include "platform/ui/graphic.h"

namespace engine {

// A pressable UI element: a press on its graphic (or a child's) that is released over it clicks it. While pressed
// its target graphic is drawn tinted (its `color` is left alone). Listeners bound to an owner object are skipped once
// the owner is destroyed.
class Button final : public Behaviour {
public:
    Button() : Behaviour(false) {}

    bool interactable = true;
    // The graphic tinted while pressed; the Image on this object when unset.
    Handle<Graphic> targetGraphic;
    Color pressedTint{0.78f, 0.78f, 0.78f, 1.0f};

    void AddListener(std::function<void()> listener) { onClick_.Add(std::move(listener)); }
    void AddListener(Object& owner, std::function<void()> listener) { onClick_.Add(owner, std::move(listener)); }
    void RemoveAllListeners() { onClick_.Clear(); }
    // Runs the listeners in the order added (each guarded); what a listener adds runs from the next click.
    void Click();

    bool pressed() const { return pressed_; }
    // Pressed state and its tint; the UI system calls it.
    void SetPressed(bool pressed);

protected:
    void OnDisable() override { SetPressed(false); }

private:
    Graphic* Target() const;

    ListenerList onClick_;
    bool pressed_ = false;
    Handle<Graphic> tinted_;  // the graphic the press tinted, untinted on release
};

}  // namespace engine
