#pragma once

#include <cstdint>
#include <functional>

#include "platform/core/handle.h"
#include "platform/routine/routine.h"
#include "platform/tween/ease.h"
#include "platform/tween/loop_type.h"

namespace engine {

class TweenRecord;

// A reference to one tween. Copying is free. Once the tween has ended (completed or killed) the handle reads
// as inactive and every call on it does nothing, so it may be kept across frames.
// Setters return the handle, for chaining: TweenPosition(t, p, 1).SetEase(Ease::Linear).OnComplete(...).
class Tween {
public:
    Tween() = default;
    explicit Tween(TweenRecord& record);

    // Running or paused: not yet completed or killed.
    bool IsActive() const;
    // Active and not paused (a tween inside a sequence: its sequence is not paused).
    bool IsPlaying() const;
    // For a tween inside a sequence: its part of the current pass of the sequence has ended.
    bool IsComplete() const;
    // Seconds of one pass (a sequence: up to its last item).
    float Duration() const;

    Tween& SetEase(Ease ease);
    // A custom curve mapping progress 0..1 to eased progress (an EaseCurve, or any function).
    Tween& SetEase(std::function<float(float)> curve);
    // 0 and 1 both mean one pass; a negative count repeats without end.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Seconds to wait before the first pass (only before the tween has started).
    Tween& SetDelay(float seconds);
    // Real time instead of scaled time, so slow motion does not slow the tween.
    Tween& SetUnscaledTime(bool unscaled = true);
    // Binds a value or sequence tween to an object: it ends when the object is destroyed and is found by
    // the kill and is-tweening queries of that object. Transform tweens are bound to their transform.
    Tween& SetTarget(const Object& target);

    // When the first pass begins (after the delay), once.
    Tween& OnStart(std::function<void()> fn);
    // After each update's new values are applied.
    Tween& OnUpdate(std::function<void()> fn);
    // At the end of every pass, the last one included.
    Tween& OnStepComplete(std::function<void()> fn);
    // When the last pass ends.
    Tween& OnComplete(std::function<void()> fn);
    // When the tween ends for any reason: completed, killed, or its target destroyed.
    Tween& OnKill(std::function<void()> fn);

    // Ends the tween; with `complete` it first jumps to its end (an endless one ends its current pass),
    // running the completion callbacks. Tweens inside a sequence end with their sequence.
    void Kill(bool complete = false);
    void Pause();
    void Play();

    // For a timed routine: co_await tween.WaitForCompletion() (or co_await tween) resumes in the routine phase
    // after the tween has completed or was killed.
    WaitUntil WaitForCompletion() const;
    WaitUntil operator co_await() const { return WaitForCompletion(); }

    friend bool operator==(const Tween&, const Tween&) = default;

protected:
    friend class Sequence;
    TweenRecord* Resolve() const;

private:
    Handle<TweenRecord> record_;
    std::uint32_t serial_ = 0;
};

}  // namespace engine
