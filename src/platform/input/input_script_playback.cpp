/*
 * Turns a script's entries into timed input events. Play moves the entries that have fallen due
 * from the shared list into a heap, then keeps taking the earliest one, lets EmitStep make that
 * step's events, and puts it back while steps remain. Overlapping entries, such as two drags, are
 * thus interleaved frame by frame. The list must not be null and must be sorted by frame.
 */
#include "platform/input/input_script_playback.h"

#include <algorithm>

namespace engine {

InputScriptPlayback::InputScriptPlayback(std::shared_ptr<const InputScript::Entries> entries)
    : entries_(std::move(entries)) {}

// The standard heap functions keep the largest element on top, so answering true for the later
// entry puts the earliest one there.
bool InputScriptPlayback::Later(const UnderWay& a, const UnderWay& b) {
    return a.frame != b.frame ? a.frame > b.frame : a.order > b.order;
}

void InputScriptPlayback::Play(std::int64_t frame, const Emit& emit, const Control& control) {
    const InputScript::Entries& entries = *entries_;
    // Stops at the first entry not yet due, so an entry out of frame order would hold back those
    // behind it.
    while (next_ < entries.size() && entries[next_].frame <= frame) {
        underWay_.push_back({entries[next_].frame, entries[next_].order, 0, next_});
        std::push_heap(underWay_.begin(), underWay_.end(), Later);
        ++next_;
    }
    // After a jump from frame 9 to 20 the steps in between are still made one by one, each with
    // its own frame number.
    while (!underWay_.empty() && underWay_.front().frame <= frame) {
        // Moves the earliest entry to the back, outside the heap, so EmitStep can change its frame
        // without upsetting the heap order.
        std::pop_heap(underWay_.begin(), underWay_.end(), Later);
        if (EmitStep(underWay_.back(), emit, control))
            std::push_heap(underWay_.begin(), underWay_.end(), Later);
        else
            underWay_.pop_back();
    }
}

bool InputScriptPlayback::EmitStep(UnderWay& at, const Emit& emit, const Control& control) const {
    using Type = InputEvent::Type;
    using Kind = InputScript::Entry::Kind;
    const InputScript::Entry& e = (*entries_)[at.entry];
    const auto pointer = [&](Type type, Vector2 position) { emit(at.frame, InputEvent{type, e.finger, position}); };
    const auto key = [&](Type type) { emit(at.frame, InputEvent{type, e.finger, {}, e.key}); };
    switch (e.kind) {
        case Kind::Down:
            pointer(Type::PointerDown, e.from);
            return false;
        case Kind::Move:
            pointer(Type::PointerMove, e.from);
            return false;
        case Kind::Up:
            emit(at.frame, InputEvent{Type::PointerUp, e.finger, e.from, KeyCode::None, e.canceled});
            return false;
        case Kind::KeyDown:
            key(Type::KeyDown);
            return false;
        case Kind::KeyUp:
            key(Type::KeyUp);
            return false;
        case Kind::MiddleDown:
            emit(at.frame, InputEvent{Type::MiddleDown, e.finger});
            return false;
        case Kind::MiddleUp:
            emit(at.frame, InputEvent{Type::MiddleUp, e.finger});
            return false;
        case Kind::Release:
        case Kind::Screen:
            if (control) control(e);
            return false;
        case Kind::Tap:
        case Kind::Key:
            if (e.kind == Kind::Tap)
                pointer(at.step == 0 ? Type::PointerDown : Type::PointerUp, e.from);
            else
                key(at.step == 0 ? Type::KeyDown : Type::KeyUp);
            break;
        case Kind::Drag:
            if (at.step == 0) {
                pointer(Type::PointerDown, e.from);
            } else if (at.step < e.length) {
                // The step is at least 1 and below the length here, so the divisor is never zero.
                const float t = static_cast<float>(at.step) / static_cast<float>(e.length);
                pointer(Type::PointerMove, e.from + (e.to - e.from) * t);
            } else {
                pointer(Type::PointerMove, e.to);
                pointer(Type::PointerUp, e.to);
            }
            break;
    }
    // A drag of length 4 begun at frame 10 goes down at 10, moves at 11, 12 and 13 (t = 0.25, 0.5,
    // 0.75), then moves to its end and lifts at 14. A tap of length 1 is down at 10 and up at 11.
    if (at.step >= e.length) return false;
    ++at.step;
    ++at.frame;
    return true;
}

}  // namespace engine
