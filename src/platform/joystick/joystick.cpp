/*
 * Runs a floating stick from touch input. While no finger is held, OnFrame looks for a fresh touch
 * and Press records it; from then on Drive turns the finger's offset from the press point into a
 * direction, pictures and character movement, until Release. The finger id tells whether the stick
 * is held, and a separate flag tells whether the drag threshold was passed, which decides whether
 * the start and end events are raised.
 */
#include "platform/joystick/joystick.h"

#include <cmath>

#include "platform/core/engine_context.h"
#include "platform/core/game_object.h"
#include "platform/core/screen.h"
#include "platform/input/input.h"
#include "platform/math/quaternion.h"
#include "platform/physics/character_mover.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_system.h"

namespace engine {

void Joystick::OnFrame() {
    const Input& input = context().Service<Input>();
    if (!held()) {
        const Screen& screen = context().Service<Screen>();
        const UiSystem& ui = context().Service<UiSystem>();
        for (int i = 0; i < input.touchCount(); ++i) {
            const Touch& t = input.GetTouch(i);
            // Only a touch in its first frame can take the stick, so a finger that slides into the
            // area later is ignored.
            if (t.phase != TouchPhase::Began || ui.IsPointerOverUi(t.fingerId)) continue;
            // Pixels become a fraction of the screen: x = 960 on a width of 1920 gives 0.5, which
            // is compared with the area bounds.
            const float vx = t.position.x / static_cast<float>(screen.width());
            const float vy = t.position.y / static_cast<float>(screen.height());
            if (vx < areaMin.x || vx > areaMax.x || vy < areaMin.y || vy > areaMax.y) continue;
            Press(t.fingerId, t.position);
            break;
        }
        if (!held()) return;
    }
    const Touch* touch = input.FindTouch(finger_);
    if (!touch) {
        Release();
        return;
    }
    // The last position is applied before letting go, so a drag that passes the threshold only in
    // its final frame still raises both start and end.
    Drive(touch->position);
    if (touch->phase == TouchPhase::Ended) Release();
}

void Joystick::OnDisable() {
    if (held()) Release();
}

void Joystick::Press(int finger, const Vector2& position) {
    finger_ = finger;
    origin_ = position;
    direction_ = {};
    moving_ = false;
    ShowPictures(true, position);
}

// The state is cleared before the event is raised, so a listener that disables the joystick finds
// it no longer held and move-end is not raised twice.
void Joystick::Release() {
    const bool wasMoving = moving_;
    finger_ = kNoFinger;
    direction_ = {};
    moving_ = false;
    ShowPictures(false, origin_);
    if (wasMoving) onMoveEnd.Raise(*this, "joystick move end");
}

void Joystick::ShowPictures(bool shown, const Vector2& fingerPosition) {
    for (const Handle<RectTransform>& h : {background, knob}) {
        RectTransform* r = h.Get();
        // Both pictures are optional, and the stick works without them.
        if (!r) continue;
        r->gameObject().SetActive(shown);
        if (!shown) continue;
        Canvas* canvas = r->gameObject().GetComponentInParent<Canvas>();
        const Vector2 at = h == knob ? fingerPosition : origin_;
        if (canvas && r->transform().parent()) {
            // The screen point goes to world space through the canvas and then into the parent's
            // local space, where the picture is placed.
            const Vector3 local = r->transform().parent()->InverseTransformPoint(canvas->ScreenToWorld(at));
            r->SetAnchoredPosition({local.x, local.y});
        }
    }
}

// Uses the background's canvas scale. Without a background it is the screen height over the
// reference height, and a background outside a canvas counts one pixel per unit.
float Joystick::PixelsPerUnit() const {
    if (RectTransform* r = background.Get())
        if (Canvas* canvas = r->gameObject().GetComponentInParent<Canvas>()) return canvas->scaleFactor();
    if (!background) return static_cast<float>(context().Service<Screen>().height()) / Canvas::kReferenceResolution.y;
    return 1.0f;
}

void Joystick::Drive(const Vector2& fingerPosition) {
    // The radius and the drag threshold are in canvas units; the finger moves in pixels.
    const float pixelsPerUnit = PixelsPerUnit();
    const float radiusPixels = radius * pixelsPerUnit;
    Vector2 offset = fingerPosition - origin_;
    const float distance = offset.Magnitude();
    if (!moving_) {
        // At 2 pixels per unit the default threshold of 10 is 20 pixels, and exactly 20 does not
        // start a drag yet. Once moving, the finger may come back inside without ending it.
        if (distance <= dragThreshold * pixelsPerUnit) return;
        moving_ = true;
        onMoveStart.Raise(*this, "joystick move start");
        if (!held()) return;  // a listener let go of the stick (disabled it)
    }
    // With a radius of 300 pixels, an offset of 600 is halved to 300, so the direction's length
    // stays within 1; an offset of 150 gives 0.5.
    if (distance > radiusPixels && distance > 0.0f) offset = offset * (radiusPixels / distance);
    direction_ = radiusPixels > 0.0f ? offset * (1.0f / radiusPixels) : Vector2{};
    ShowPictures(true, origin_ + offset);

    Transform* body = character.Get();
    if (!body || direction_.Magnitude() < deadZone) return;
    // Screen up is the camera's forward over the ground, screen right its right.
    Vector3 forward = Vector3::forward;
    if (Camera* camera = Camera::Main(context())) {
        // The camera's pitch is dropped so the character stays level. A camera looking straight up
        // or down leaves almost nothing to normalize, so the world forward is used.
        const Vector3 f = camera->transform().forward();
        forward =
            Vector3{f.x, 0.0f, f.z}.SqrMagnitude() > 1e-8f ? Vector3{f.x, 0.0f, f.z}.Normalized() : Vector3::forward;
    }
    const Vector3 right = Vector3::Cross(Vector3::up, forward);
    // Normalized, so past the dead zone the character walks at full speed however far the stick is
    // pushed.
    const Vector3 move = (right * direction_.x + forward * direction_.y).Normalized();
    body->SetRotation(Quaternion::LookRotation(move));
    const Vector3 step = move * (speed * context().time().deltaTime());
    // A character with a mover walks only through it: a disabled mover (a teleport, a victory walk) keeps it put.
    if (CharacterMover* mover = body->gameObject().GetComponent<CharacterMover>()) {
        if (mover->isActiveAndEnabled()) mover->Move(step);
    } else {
        body->SetPosition(body->position() + step);
    }
}

}  // namespace engine
