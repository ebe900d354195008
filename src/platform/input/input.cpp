#include "platform/input/input.h"

#include <algorithm>

namespace engine {

namespace {

bool IsPointerEvent(const InputEvent& e) {
    return e.type == InputEvent::Type::PointerDown || e.type == InputEvent::Type::PointerMove ||
           e.type == InputEvent::Type::PointerUp;
}

}  // namespace

Input::Input(EngineContext& context) : context_(context) {
    context_.AddPhaseHandler(FramePhase::Input, [this] {
        BeginFrame();
        if (feeder_) feeder_(context_.time().frameCount(), *this);
        // Events held back from earlier frames come first; events queued while applying (none today) wait for
        // the next frame.
        ApplyWaiting();
        applying_.swap(queued_);
        if (observer_) observer_(context_.time().frameCount(), applying_, released_);
        released_ = false;
        for (const InputEvent& e : applying_) Offer(e);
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

bool Input::MustWait(const InputEvent& e) const {
    if (!IsPointerEvent(e)) return false;
    if (EndsNextFrame(e.finger)) return true;
    const Touch* t = FindTouch(e.finger);
    return e.type == InputEvent::Type::PointerDown && t && t->phase == TouchPhase::Ended;
}

void Input::Waiting::Pop() {
    ++head;
    if (head == events.size()) {
        events.clear();
        head = 0;
    } else if (head >= 64 && head * 2 >= events.size()) {
        // Dropping the applied front now and then keeps the queue's size to what waits, at a constant cost per event.
        events.erase(events.begin(), events.begin() + static_cast<std::ptrdiff_t>(head));
        head = 0;
    }
}

Input::Waiting* Input::WaitingOf(int fingerId) {
    for (Waiting& w : waiting_)
        if (w.finger == fingerId) return &w;
    return nullptr;
}

void Input::Hold(const InputEvent& e) {
    Waiting* w = WaitingOf(e.finger);
    if (!w) {
        // The queue of a finger with nothing held is taken over, so there are never more than fingers waiting.
        for (Waiting& other : waiting_)
            if (other.empty()) {
                w = &other;
                break;
            }
        if (!w) w = &waiting_.emplace_back();
        w->finger = e.finger;
    }
    w->events.push_back({arrivals_++, e});
}

void Input::ApplyWaiting() {
    for (Waiting& w : waiting_) w.stuck = false;
    for (;;) {
        // The finger whose first held event came in first.
        Waiting* first = nullptr;
        for (Waiting& w : waiting_)
            if (!w.stuck && !w.empty() && (!first || w.events[w.head].arrival < first->events[first->head].arrival))
                first = &w;
        if (!first) return;
        const InputEvent e = first->events[first->head].event;
        if (MustWait(e)) {
            first->stuck = true;
            continue;
        }
        first->Pop();
        Apply(e);
    }
}

void Input::Offer(const InputEvent& e) {
    if (IsPointerEvent(e)) {
        const Waiting* w = WaitingOf(e.finger);
        if ((w && !w->empty()) || MustWait(e)) {
            Hold(e);  // after a lift or a press that waits for the next frame
            return;
        }
    }
    Apply(e);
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

// Called only for events that need not wait (MustWait).
void Input::Apply(const InputEvent& e) {
    switch (e.type) {
        case InputEvent::Type::PointerDown: {
            // Already down: a repeated report. (A finger whose touch shows its end this frame waits instead.)
            if (FindTouchMutable(e.finger)) break;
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

void Input::DropPending() {
    queued_.clear();
    for (Waiting& w : waiting_) {
        w.events.clear();
        w.head = 0;
    }
}

void Input::ReleaseAll() {
    // What came in just before is dropped: the lifts of presses among it would be lost as well.
    DropPending();
    released_ = true;
    for (const Touch& touch : touches_)
        if (touch.phase != TouchPhase::Ended)
            Queue({InputEvent::Type::PointerUp, touch.fingerId, touch.position, KeyCode::None, true});
    if (middleHeld_) Queue({InputEvent::Type::MiddleUp});
    for (std::size_t k = 0; k < keysHeld_.size(); ++k)
        if (keysHeld_[k]) Queue({InputEvent::Type::KeyUp, InputEvent::kMouse, {}, static_cast<KeyCode>(k)});
}

}  // namespace engine
