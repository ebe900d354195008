#pragma once

#include <functional>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/math/color.h"
#include "platform/ui/graphic.h"

namespace engine {

// A pressable UI element: a press on its graphic (or a child's) that is released over it clicks it. While pressed
// its target graphic is tinted. Listeners bound to an owner object are skipped once the owner is destroyed.
class Button final : public Behaviour {
public:
    Button() : Behaviour(false) {}

    bool interactable = true;
    // The graphic tinted while pressed; the Image on this object when unset.
    Handle<Graphic> targetGraphic;
    Color pressedTint{0.78f, 0.78f, 0.78f, 1.0f};

    void AddListener(std::function<void()> listener) { listeners_.push_back({{}, false, std::move(listener)}); }
    void AddListener(Object& owner, std::function<void()> listener) {
        listeners_.push_back({Handle<Object>(&owner), true, std::move(listener)});
    }
    void RemoveAllListeners() { listeners_.clear(); }
    // Runs the listeners in the order added (each guarded); what a listener adds runs from the next click.
    void Click();

    bool pressed() const { return pressed_; }
    // Pressed state and its tint; the UI system calls it.
    void SetPressed(bool pressed);

protected:
    void OnDisable() override { SetPressed(false); }

private:
    struct Listener {
        Handle<Object> owner;
        bool owned;
        std::function<void()> call;
    };
    Graphic* Target() const;

    std::vector<Listener> listeners_;
    bool pressed_ = false;
    Color releasedColor_ = Color::white;
};

}  // namespace engine
