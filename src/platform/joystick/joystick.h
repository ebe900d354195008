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
// follows the drag up to its radius, raises move-start when the finger goes down and move-end when it lifts,
// and while held turns its character toward the stick direction (taken relative to the main camera's yaw) and
// moves the character's mover at `speed` units per second. A touch that began on a UI graphic (a button) is
// not the stick's. Disabling the joystick lets go of its finger (raising move-end if it was held).
class Joystick final : public Behaviour {
public:
    // The character turned and moved; its CharacterMover is used when it has one, else its transform moves.
    Handle<Transform> character;
    float speed = 5.0f;
    // The part of the screen where the stick may appear, in viewport units (0..1 from the bottom-left).
    Vector2 areaMin{0.0f, 0.0f};
    Vector2 areaMax{1.0f, 1.0f};
    // How far the knob goes from the stick's centre, in canvas units; below `deadZone` of it nothing moves.
    float radius = 150.0f;
    float deadZone = 0.1f;
    // Optional pictures: shown while held, the base at the touch point and the knob at the finger.
    Handle<RectTransform> background;
    Handle<RectTransform> knob;

    // Raised when the finger goes down on the stick's area and when it lifts.
    ListenerList onMoveStart;
    ListenerList onMoveEnd;

    bool held() const { return finger_ != kNoFinger; }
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

    int finger_ = kNoFinger;
    Vector2 origin_{};
    Vector2 direction_{};
};

}  // namespace engine
