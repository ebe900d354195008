/*
 * Builds a timeline by appending items, each with a start time, to the sequence's record. The
 * public methods only choose a time; Add and AddCallback do the work after Editable has checked
 * that the sequence may still change. Two values carry the state between calls: duration, where
 * the next append goes, and lastItemStart, where the next join goes. A refused call logs a warning
 * or, on an ended sequence, does nothing, and chaining goes on.
 */
#include "platform/tween/sequence.h"

#include <algorithm>

#include "platform/core/debug.h"
#include "platform/core/engine_context.h"
#include "platform/tween/tween_record.h"
#include "platform/tween/tween_service.h"

namespace engine {

TweenRecord* Sequence::Editable() {
    TweenRecord* seq = Resolve();
    if (!seq) return nullptr;
    if (seq->started) {
        Debug::LogWarning("a sequence cannot change once it has started");
        return nullptr;
    }
    // Its sequence has already measured it; a change would be cut off (and adding that sequence would loop).
    if (seq->parent) {
        Debug::LogWarning("a sequence is complete before it is added to another");
        return nullptr;
    }
    return seq;
}

void Sequence::Add(Tween tween, double at) {
    TweenRecord* seq = Editable();
    if (!seq) return;
    TweenRecord* item = tween.Resolve();
    if (!item) {
        Debug::LogWarning("a tween that has ended cannot join a sequence");
        return;
    }
    // The comparison with seq is needed: a fresh sequence added to itself would pass the other
    // tests.
    if (item == seq || item->parent || item->started || item->service != seq->service) {
        Debug::LogWarning("only a tween that has not started, of the same world and in no sequence, joins a sequence");
        return;
    }
    if (item->Endless()) {
        Debug::LogWarning("an endless tween inside a sequence plays once");
        item->loops = 1;
    }
    if (item->unscaled) Debug::LogWarning("a tween inside a sequence runs on its sequence's clock");
    // The item's delay becomes part of its start: added at 2 with a delay of 0.5, it starts at
    // 2.5. lastItemStart below stays 2, so a joined tween lines up with the time before the delay.
    const double start = at + item->delayLeft;
    item->delayLeft = 0.0;
    item->parent = seq;
    // Undoes an earlier Pause, since a nested tween can no longer be played or paused by itself.
    item->state = TweenState::Playing;
    item->unscaled = false;
    SequenceItem entry;
    entry.tween = item;
    entry.start = start;
    entry.length = item->NestedLength();
    seq->extras->items.push_back(std::move(entry));
    seq->extras->lastItemStart = at;
    // Only ever grows: an item inside the timeline leaves the length alone, while one starting at
    // 2.5 and lasting 1 stretches a length of 3 to 3.5.
    seq->duration = std::max(seq->duration, start + item->NestedLength());
    seq->service->Adopted();
}

void Sequence::AddCallback(std::function<void()> fn, double at) {
    TweenRecord* seq = Editable();
    if (!seq) return;
    SequenceItem entry;
    entry.start = at;
    entry.callback = std::move(fn);
    seq->extras->items.push_back(std::move(entry));
    seq->extras->lastItemStart = at;
    seq->duration = std::max(seq->duration, at);
}

Sequence& Sequence::Append(Tween tween) {
    // Resolve is enough here; Add calls Editable, and calling it here too would log its warning
    // twice.
    if (TweenRecord* seq = Resolve()) Add(tween, seq->duration);
    return *this;
}

Sequence& Sequence::Join(Tween tween) {
    if (TweenRecord* seq = Resolve()) Add(tween, seq->extras->lastItemStart);
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, Tween tween) {
    Add(tween, std::max(0.0f, atSeconds));
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (TweenRecord* seq = Editable()) {
        // The pause counts as the last item. After a pause of 1 on a length of 2, Join starts at 2
        // and Append at 3.
        seq->extras->lastItemStart = seq->duration;
        seq->duration += std::max(0.0f, seconds);
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    if (TweenRecord* seq = Resolve()) AddCallback(std::move(fn), seq->duration);
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> fn) {
    AddCallback(std::move(fn), std::max(0.0f, atSeconds));
    return *this;
}

Sequence NewSequence(EngineContext& context) {
    // Starts with no target and no length; the length comes from the items added.
    return Sequence(context.Service<TweenService>().Create(TweenKind::Sequence, {}, 0.0f));
}

}  // namespace engine
