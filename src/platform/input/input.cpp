#include "platform/input/input.h"

#include <algorithm>

namespace engine {

Input::Input(EngineContext& context) : context_(context) {
    context_.AddPhaseHandler(FramePhase::Input, [this] {
        BeginFrame();
        if (feeder_) feeder_(context_.time().frameCount(), *this);
        // Events carried over from the last frame come first; events queued while applying (none today) wait for
        // the next frame.
        applying_.swap(carried_);
        applying_.insert(applying_.end(), queued_.begin(), queued_.end());
        queued_.clear();
        for (const InputEvent& e : applying_) Apply(e);
        applying_.clear();
    });
}

void Input::BeginFrame() {
    pointerDown_ = pointerUp_ = false;
    middleDown_ = middleUp_ = false;
    keysDown_.fill(false);
    keysUp_.fill(false);
    touches_.erase(
        std::remove_if(touches_.begin(), touches_.end(), [](const Touch& t) { return t.phase == TouchPhase::Ended; }),
        touches_.end());
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    for (const int finger : endingNextFrame_)
        if (Touch* t = FindTouchMutable(finger)) t->phase = TouchPhase::Ended;
    endingNextFrame_.clear();
}

bool Input::EndsNextFrame(int fingerId) const {
    return std::find(endingNextFrame_.begin(), endingNextFrame_.end(), fingerId) != endingNextFrame_.end();
}

bool Input::WaitsForNextFrame(int fingerId) const {
    if (EndsNextFrame(fingerId)) return true;
    // Once one event of a finger waits, the ones after it wait too, so that they stay in order.
    return std::any_of(carried_.begin(), carried_.end(), [&](const InputEvent& e) { return e.finger == fingerId; });
}

Touch* Input::FindTouchMutable(int fingerId) {
    for (Touch& t : touches_)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

const Touch* Input::FindTouch(int fingerId) const {
    for (const Touch& t : touches_)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

void Input::Apply(const InputEvent& e) {
    const bool pointerEvent = e.type == InputEvent::Type::PointerDown || e.type == InputEvent::Type::PointerMove ||
                              e.type == InputEvent::Type::PointerUp;
    if (pointerEvent && WaitsForNextFrame(e.finger)) {
        carried_.push_back(e);  // after a lift or a press that waits for the next frame
        return;
    }
    switch (e.type) {
        case InputEvent::Type::PointerDown: {
            Touch* t = FindTouchMutable(e.finger);
            if (t && t->phase != TouchPhase::Ended) break;  // already down: a repeated report
            if (t) {
                carried_.push_back(e);  // its touch shows its end this frame and begins again in the next
                break;
            }
            touches_.push_back({e.finger, e.position, {}, TouchPhase::Began});
            if (!pointerHeld_) {
                primaryFinger_ = e.finger;
                pointerHeld_ = true;
                pointerDown_ = true;
                pointerPosition_ = e.position;
            }
            break;
        }
        case InputEvent::Type::PointerMove: {
            if (Touch* t = FindTouchMutable(e.finger); t && t->phase != TouchPhase::Ended) {
                t->deltaPosition = t->deltaPosition + (e.position - t->position);
                t->position = e.position;
                if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
            }
            // The mouse moves the pointer even with no button held; a finger only while it is the primary one.
            if (e.finger == primaryFinger_ || (e.finger == InputEvent::kMouse && !pointerHeld_))
                pointerPosition_ = e.position;
            break;
        }
        case InputEvent::Type::PointerUp: {
            if (Touch* t = FindTouchMutable(e.finger); t && t->phase != TouchPhase::Ended) {
                t->deltaPosition = t->deltaPosition + (e.position - t->position);
                t->position = e.position;
                t->canceled = e.canceled;
                if (t->phase == TouchPhase::Began)
                    endingNextFrame_.push_back(e.finger);  // seen begun this frame, ended in the next
                else
                    t->phase = TouchPhase::Ended;
            } else {
                break;  // a finger that was never down
            }
            if (pointerHeld_ && e.finger == primaryFinger_) {
                pointerHeld_ = false;
                pointerUp_ = true;
                pointerPosition_ = e.position;
            }
            break;
        }
        case InputEvent::Type::MiddleDown:
            if (!middleHeld_) middleDown_ = true;
            middleHeld_ = true;
            break;
        case InputEvent::Type::MiddleUp:
            if (middleHeld_) middleUp_ = true;
            middleHeld_ = false;
            break;
        case InputEvent::Type::KeyDown:
            if (e.key == KeyCode::None) break;
            if (!Flag(keysHeld_, e.key)) keysDown_[static_cast<std::size_t>(e.key)] = true;
            keysHeld_[static_cast<std::size_t>(e.key)] = true;
            break;
        case InputEvent::Type::KeyUp:
            if (e.key == KeyCode::None) break;
            if (Flag(keysHeld_, e.key)) keysUp_[static_cast<std::size_t>(e.key)] = true;
            keysHeld_[static_cast<std::size_t>(e.key)] = false;
            break;
    }
}

bool Input::GetMouseButtonDown(int button) const {
    return button == 0 ? pointerDown_ : button == 2 ? middleDown_ : false;
}

bool Input::GetMouseButton(int button) const { return button == 0 ? pointerHeld_ : button == 2 ? middleHeld_ : false; }

bool Input::GetMouseButtonUp(int button) const { return button == 0 ? pointerUp_ : button == 2 ? middleUp_ : false; }

void Input::ReleaseAll() {
    // What came in just before is dropped: the lifts of presses among it would be lost as well.
    queued_.clear();
    carried_.clear();
    for (const Touch& touch : touches_)
        if (touch.phase != TouchPhase::Ended)
            Queue({InputEvent::Type::PointerUp, touch.fingerId, touch.position, KeyCode::None, true});
    if (middleHeld_) Queue({InputEvent::Type::MiddleUp});
    for (std::size_t k = 0; k < keysHeld_.size(); ++k)
        if (keysHeld_[k]) Queue({InputEvent::Type::KeyUp, InputEvent::kMouse, {}, static_cast<KeyCode>(k)});
}

}  // namespace engine
