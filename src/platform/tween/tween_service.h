#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/core/engine_context.h"
#include "platform/tween/tween_record.h"

namespace engine {

class Component;
class GameObject;

// The tweens of one engine context, updated once per frame in the Tweens phase, in the order they were made
// (so the newest of several tweens on one value has the last word).
//
// Timing: a tween's clock starts when it is made. One made before the Tweens phase of a frame starts in that
// phase (start values read, OnStart, values at time 0); one made later starts in the next frame's phase with
// that frame's time already counted. A tween of d seconds therefore reaches its end value, and completes, in
// the first Tweens phase at which d seconds of its clock (scaled, or unscaled) have passed since it was made.
// Records are pooled: once warm, making, updating and ending tweens allocates nothing (callbacks and paths
// whose captured state needs the heap excepted).
class TweenService final : public EngineService {
public:
    explicit TweenService(EngineContext& context);
    ~TweenService() override;
    TweenService(const TweenService&) = delete;
    TweenService& operator=(const TweenService&) = delete;

    // A new playing tween; the builders (transform_tweens.h, value_tweens.h, sequence.h) fill in the rest.
    TweenRecord& Create(TweenKind kind, ObjectId target, float duration);

    // Ends every tween of the target (those of sequences that tween it included); answers how many.
    // The tweens of a scene object include those of its transform.
    int Kill(const Object& target, bool complete = false);
    int KillAll(bool complete = false);
    // A tween of the target is running or paused (inside a sequence included).
    bool IsTweening(const Object& target) const;
    // Top-level tweens running or paused.
    std::size_t activeCount() const;
    // Records made so far, in use or pooled.
    std::size_t storedCount() const { return stored_; }

    // Used by Tween and Sequence handles.
    void Kill(TweenRecord& record, bool complete);
    void Adopted() { needsSweep_ = true; }

private:
    void Update();
    void Step(TweenRecord& r, double dt);
    void Finish(TweenRecord& r);
    void KillNow(TweenRecord& r);
    void Release(TweenRecord& r);
    void Sweep();
    TweenRecord& Acquire(TweenKind kind);
    static bool Targets(const TweenRecord& r, ObjectId id, ObjectId also);
    bool Counts(const TweenRecord& r) const;

    EngineContext& context_;
    // Stable storage: records never move; the extras are destroyed before the records.
    std::vector<std::unique_ptr<TweenRecord[]>> records_;
    std::vector<std::unique_ptr<TweenExtras[]>> extras_;
    std::size_t stored_ = 0;
    std::vector<TweenRecord*> free_;
    std::vector<TweenRecord*> freeWithItems_;  // ended records whose list of sequence items kept its room
    std::vector<TweenRecord*> active_;  // top-level in creation order; killed and nested ones until the sweep
    std::vector<TweenRecord*> releasing_;
    double lastScaled_ = 0.0;
    double lastUnscaled_ = 0.0;
    bool updating_ = false;
    bool needsSweep_ = false;
};

// Shorthands through the target's own context.
int KillTweens(const Component& target, bool complete = false);
bool IsTweening(const Component& target);
// A scene object's own tweens and those of its transform.
int KillTweens(const GameObject& target, bool complete = false);
bool IsTweening(const GameObject& target);

}  // namespace engine
