#include "platform/input/input.h"

#include <algorithm>

namespace engine {

Input::Input(EngineContext& context) : context_(context) {
    context_.AddPhaseHandler(FramePhase::Input, [this] {
        BeginFrame();
        if (feeder_) feeder_(context_.time().frameCount(), *this);
        // Events queued while applying (none today) wait for the next frame.
        applying_.swap(queued_);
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
    switch (e.type) {
        case InputEvent::Type::PointerDown: {
            Touch* t = FindTouchMutable(e.finger);
            if (t && t->phase != TouchPhase::Ended) break;  // already down: a repeated report
            if (t) {
                *t = {e.finger, e.position, {}, TouchPhase::Began};
            } else {
                touches_.push_back({e.finger, e.position, {}, TouchPhase::Began});
            }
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
    for (const Touch& touch : touches_)
        if (touch.phase != TouchPhase::Ended) Queue({InputEvent::Type::PointerUp, touch.fingerId, touch.position});
    if (middleHeld_) Queue({InputEvent::Type::MiddleUp});
    for (std::size_t k = 0; k < keysHeld_.size(); ++k)
        if (keysHeld_[k]) Queue({InputEvent::Type::KeyUp, InputEvent::kMouse, {}, static_cast<KeyCode>(k)});
}

}  // namespace engine
