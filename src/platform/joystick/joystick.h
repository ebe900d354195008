#pragma once

#include <functional>

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/core/listener_list.h"
#include "platform/core/transform.h"
#include "platform/math/vector2.h"
#include "platform/ui/rect_transform.h"

namespace engine {

class CharacterMover;

// The on-screen joystick: a floating stick that appears where a finger (or the mouse) goes down inside its area,
// follows the drag up to its radius, raises move-start when a drag begins (the finger leaves the point where it
// went down by more than `dragThreshold`) and move-end when that finger lifts, and while dragged turns its
// character toward the stick direction (taken relative to the main camera's yaw) and moves the character's mover
// at `speed` units per second. A tap that never drags raises neither. A touch that began on a UI graphic (a
// button) is not the stick's. The stick only reads the input: its finger stays the primary pointer for other
// code. Disabling the joystick lets go of its finger (raising move-end if a drag was under way).
class Joystick final : public Behaviour {
public:
    // The character turned and moved; its CharacterMover is used when it has one (a disabled mover moves
    // nothing), else its transform moves.
    Handle<Transform> character;
    float speed = 5.0f;
    // The part of the screen where the stick may appear, in viewport units (0..1 from the bottom-left).
    Vector2 areaMin{0.0f, 0.0f};
    Vector2 areaMax{1.0f, 1.0f};
    // How far the knob goes from the stick's centre, in canvas units; below `deadZone` of it nothing moves.
    float radius = 150.0f;
    float deadZone = 0.1f;
    // How far the finger goes from where it went down, in canvas units, before the drag begins.
    float dragThreshold = 10.0f;
    // Optional pictures: shown while held, the base at the touch point and the knob at the finger.
    Handle<RectTransform> background;
    Handle<RectTransform> knob;

    // Raised when a drag begins and when its finger lifts.
    ListenerList onMoveStart;
    ListenerList onMoveEnd;

    // A finger is on the stick (it may not have dragged yet).
    bool held() const { return finger_ != kNoFinger; }
    // The stick is being dragged: move-start has been raised and move-end not yet.
    bool moving() const { return moving_; }
    // The stick's deflection, each axis in -1..1 (x right, y up on screen).
    Vector2 direction() const { return direction_; }

protected:
    void OnFrame() override;
    void OnDisable() override;

private:
    static constexpr int kNoFinger = -1000;

    void Press(int finger, const Vector2& position);
    void Release();
    void Drive(const Vector2& fingerPosition);
    void ShowPictures(bool shown, const Vector2& fingerPosition);
    float PixelsPerUnit() const;

    int finger_ = kNoFinger;
    Vector2 origin_{};
    Vector2 direction_{};
    bool moving_ = false;
};

}  // namespace engine
