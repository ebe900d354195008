#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/engine_context.h"
#include "platform/input/input_event.h"
#include "platform/input/key_code.h"
#include "platform/input/touch.h"

namespace engine {

// The input state of one frame, the same for every behaviour of that frame. Events queued by the window or a
// script are applied at the start of the next frame (the Input phase).
//
// The primary pointer is the mouse's left button, or the first finger that goes down while no primary pointer
// is held; it stays with that finger until it lifts. A press and a release within one frame report both.
// Each touch shows its beginning and its end in frames of their own: a finger that lifts in the frame it went
// down is a began touch in that frame and an ended one in the next, and a finger that goes down again in the
// frame its touch ended begins anew in the next frame; the finger's later events wait with it, in their order.
class Input final : public EngineService {
public:
    explicit Input(EngineContext& context);

    // Feeding.
    void Queue(const InputEvent& event) { queued_.push_back(event); }
    // Lets go of everything held (touches, the middle button, keys) from the next frame on, as when the app goes
    // to the background and the lifts it would have seen never come. Events not yet applied are dropped.
    void ReleaseAll();
    // Called at the start of each Input phase with the frame number, before the queue is applied (scripts).
    void SetFeeder(std::function<void(std::int64_t frame, Input& input)> feeder) { feeder_ = std::move(feeder); }
    // Drops the events queued and held back, letting go of nothing: what ReleaseAll does first, for a replay that
    // plays the lifts it made from its own record.
    void DropPending();

    // What one frame's Input phase applies: the events queued since the last one (the window's, a script's and
    // those any code queued), in order, and whether ReleaseAll came first. Called in every Input phase once the
    // feeder has run, before the events are applied; the events are only valid during the call.
    using Observer = std::function<void(std::int64_t frame, const std::vector<InputEvent>& events, bool released)>;
    void SetObserver(Observer observer) { observer_ = std::move(observer); }

    EngineContext& context() const { return context_; }

    // The primary pointer.
    bool GetPointerDown() const { return pointerDown_; }
    bool GetPointer() const { return pointerHeld_; }
    bool GetPointerUp() const { return pointerUp_; }
    Vector2 pointerPosition() const { return pointerPosition_; }
    // Button 0 is the primary pointer, 2 the middle mouse button.
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButton(int button) const;
    bool GetMouseButtonUp(int button) const;

    // Touches (fingers and the mouse while its button is down), in the order they went down.
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& GetTouch(int index) const { return touches_.at(static_cast<std::size_t>(index)); }
    const Touch* FindTouch(int fingerId) const;
    // The finger that is the primary pointer now, or the last one that was.
    int primaryFinger() const { return primaryFinger_; }

    bool GetKeyDown(KeyCode key) const { return Flag(keysDown_, key); }
    bool GetKey(KeyCode key) const { return Flag(keysHeld_, key); }
    bool GetKeyUp(KeyCode key) const { return Flag(keysUp_, key); }

private:
    using KeyFlags = std::array<bool, static_cast<std::size_t>(KeyCode::Count)>;
    static bool Flag(const KeyFlags& flags, KeyCode key) { return flags[static_cast<std::size_t>(key)]; }

    void BeginFrame();
    void Apply(const InputEvent& event);
    Touch* FindTouchMutable(int fingerId);

    // The pointer events of one finger held back to a later frame, oldest first, each with its place in the
    // order the events came in. Once one waits, the ones after it wait too, so that they stay in order.
    struct Waiting {
        struct Held {
            std::uint64_t arrival;
            InputEvent event;
        };
        int finger = InputEvent::kMouse;
        std::vector<Held> events;
        std::size_t head = 0;  // events before it have been applied
        bool stuck = false;    // its first event must wait for the next frame

        bool empty() const { return head == events.size(); }
        void Pop();
    };

    // Applies the held events that can be applied now, in the order they came in, leaving each finger's queue
    // where its first event must wait: the cost grows with the events applied, not with those still waiting.
    void ApplyWaiting();
    // Applies `e` now, or holds it back when it must wait.
    void Offer(const InputEvent& e);
    // A pointer event that cannot be applied this frame: its touch lifts in the next, or it presses a finger
    // whose touch shows its end in this one.
    bool MustWait(const InputEvent& e) const;
    Waiting* WaitingOf(int fingerId);
    void Hold(const InputEvent& e);
    bool EndsNextFrame(int fingerId) const;

    EngineContext& context_;
    std::function<void(std::int64_t, Input&)> feeder_;
    Observer observer_;
    bool released_ = false;  // ReleaseAll was called since the last Input phase

    std::vector<InputEvent> queued_;
    std::vector<InputEvent> applying_;
    // The fingers with events held back so that a touch's beginning and end are each seen (kept, emptied, for
    // reuse: there are few fingers).
    std::vector<Waiting> waiting_;
    std::uint64_t arrivals_ = 0;
    // Fingers whose touch began this frame and lifts in the next.
    std::vector<int> endingNextFrame_;
    std::vector<Touch> touches_;
    bool pointerDown_ = false;
    bool pointerHeld_ = false;
    bool pointerUp_ = false;
    Vector2 pointerPosition_{};
    int primaryFinger_ = InputEvent::kMouse;
    bool middleDown_ = false;
    bool middleHeld_ = false;
    bool middleUp_ = false;
    KeyFlags keysDown_{};
    KeyFlags keysHeld_{};
    KeyFlags keysUp_{};
};

}  // namespace engine
