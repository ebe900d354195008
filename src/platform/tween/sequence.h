#pragma once

#include <functional>

#include "platform/tween/tween.h"

namespace engine {

class EngineContext;

// A timeline of tweens, intervals and callbacks played as one tween. It is built before it starts (in the
// frame it is made) and before it is added to another sequence; its items are then controlled only through it.
// Its own loops, delay, clock and callbacks are those of any tween; its ease (linear unless set) shapes its whole
// timeline.
class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(TweenRecord& record) : Tween(record) {}

    // Adds a tween that has not started yet, at the end of the timeline.
    Sequence& Append(Tween tween);
    // Adds a tween starting at the same time as the item added last.
    Sequence& Join(Tween tween);
    // Adds a tween starting `atSeconds` into the timeline.
    Sequence& Insert(float atSeconds, Tween tween);
    // Extends the timeline by a pause.
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float atSeconds, std::function<void()> fn);

    // Tween's setters, returning the sequence for chaining.
    Sequence& SetEase(Ease ease) { return Chain(Tween::SetEase(ease)); }
    Sequence& SetLoops(int loops, LoopType type = LoopType::Restart) { return Chain(Tween::SetLoops(loops, type)); }
    Sequence& SetDelay(float seconds) { return Chain(Tween::SetDelay(seconds)); }
    Sequence& SetUnscaledTime(bool unscaled = true) { return Chain(Tween::SetUnscaledTime(unscaled)); }
    Sequence& SetTarget(const Object& target) { return Chain(Tween::SetTarget(target)); }
    Sequence& OnStart(std::function<void()> fn) { return Chain(Tween::OnStart(std::move(fn))); }
    Sequence& OnUpdate(std::function<void()> fn) { return Chain(Tween::OnUpdate(std::move(fn))); }
    Sequence& OnStepComplete(std::function<void()> fn) { return Chain(Tween::OnStepComplete(std::move(fn))); }
    Sequence& OnComplete(std::function<void()> fn) { return Chain(Tween::OnComplete(std::move(fn))); }
    Sequence& OnKill(std::function<void()> fn) { return Chain(Tween::OnKill(std::move(fn))); }

private:
    Sequence& Chain(Tween&) { return *this; }
    TweenRecord* Editable();
    void Add(Tween tween, double at);
    void AddCallback(std::function<void()> fn, double at);
};

// A new, empty sequence; it starts in the next tween update like any tween.
Sequence NewSequence(EngineContext& context);

}  // namespace engine
