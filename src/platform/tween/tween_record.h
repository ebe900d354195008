#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/object_registry.h"
#include "platform/core/transform.h"
#include "platform/math/color.h"
#include "platform/tween/ease.h"
#include "platform/tween/loop_type.h"
#include "platform/tween/sampled_path.h"

namespace engine {

class TweenService;
class TweenRecord;

// Frame times add up in floating point: a playhead this close to a boundary (seconds) has reached it.
inline constexpr double kTweenEpsilon = 1e-6;

enum class TweenKind : std::uint8_t {
    Position,
    LocalPosition,
    PositionAxis,
    LocalPositionAxis,
    LocalScale,
    Rotation,
    LocalRotation,
    Float,
    Color,
    Path,
    LocalPath,
    Sequence,
};

enum class TweenState : std::uint8_t { Playing, Paused, Killed };

enum class TweenCallback : std::uint8_t { Start, Update, StepComplete, Complete, Kill, Count };

// Exactly a at 0 and exactly b at 1, so tweens land on their end values.
inline float TweenMix(float a, float b, float e) {
    if (e == 1.0f) return b;
    if (e == 0.0f) return a;
    return a + (b - a) * e;
}

inline Vector3 TweenMix3(const float* a, const float* b, float e) {
    return {TweenMix(a[0], b[0], e), TweenMix(a[1], b[1], e), TweenMix(a[2], b[2], e)};
}

// Writes a value into a record's `from` or `to` slots, component by component.
inline void TweenStore(float* out, Vector3 v) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}

inline void TweenStore(float* out, Quaternion q) {
    out[0] = q.x;
    out[1] = q.y;
    out[2] = q.z;
    out[3] = q.w;
}

inline void TweenStore(float* out, Color c) {
    out[0] = c.r;
    out[1] = c.g;
    out[2] = c.b;
    out[3] = c.a;
}

// One entry of a sequence: a nested tween, or a callback when `tween` is null.
struct SequenceItem {
    TweenRecord* tween = nullptr;  // owned by the sequence (stored by the service)
    double start = 0.0;
    double length = 0.0;
    std::function<void()> callback;
    bool passed = false;  // a callback's playhead has reached it
};

// The parts of a tween that the per-frame walk rarely reads, kept apart so the walk stays in cache.
struct TweenExtras {
    std::function<void()> callbacks[static_cast<int>(TweenCallback::Count)];
    std::function<float(float)> customEase;
    std::function<float()> getFloat;
    std::function<void(float)> setFloat;
    std::function<Color()> getColor;
    std::function<void(Color)> setColor;
    std::vector<Vector3> pathPoints;
    PathOptions pathOptions;
    SampledPath path;
    std::vector<SequenceItem> items;
    double lastItemStart = 0.0;  // where a joined item goes

    void Clear();
};

// The state of one tween, in stable storage owned by a TweenService and reused after the tween is killed.
// Internal to the tween module: game code holds Tween handles. The timeline logic (passes, loops, sequences)
// lives here; the service decides when a record starts, updates and dies.
class TweenRecord final : public Object {
public:
    // Read on every update.
    TweenState state = TweenState::Killed;
    TweenKind kind = TweenKind::Float;
    Ease ease = kDefaultEase;
    LoopType loopType = LoopType::Restart;
    bool unscaled = false;
    bool started = false;
    bool completed = false;
    bool customEase = false;
    bool busy = false;               // the service is advancing it (or its root) right now
    bool completeRequested = false;  // Kill(complete) arrived while busy
    bool targetLost = false;
    bool hasTarget = false;
    bool fromGiven = false;  // the start value was given, not read when the tween starts
    std::uint8_t axis = 0;
    std::uint8_t callbackMask = 0;
    std::uint8_t replacedMask = 0;  // callbacks set again while they were running
    int loops = 1;                  // passes; negative for endless
    int passIndex = 0;
    std::uint32_t serial = 1;  // bumped when killed, so old handles read as dead
    double duration = 0.0;
    double inverseDuration = 0.0;  // of a value tween, 0 for none
    double delayLeft = 0.0;
    double position = 0.0;  // time since the first pass began
    double seqPos = 0.0;    // a sequence's playhead inside the current pass
    std::int64_t createdFrame = 0;
    ObjectId target;
    float from[4] = {};
    float to[4] = {};
    TweenRecord* parent = nullptr;  // the sequence that owns it, if nested
    TweenService* service = nullptr;
    TweenExtras* extras = nullptr;

    // The root (top-level) tween this record plays in.
    TweenRecord& Root() {
        TweenRecord* r = this;
        while (r->parent) r = r->parent;
        return *r;
    }
    // Neither it nor its root was killed or lost its target.
    bool Alive() {
        TweenRecord& root = Root();
        return root.state != TweenState::Killed && !root.targetLost;
    }
    // The object it is bound to has been destroyed (a sequence's nested tweens are checked when reached).
    bool OwnTargetGone() const { return hasTarget && !ObjectRegistry::Resolve(target); }
    int Passes() const { return loops < 1 ? 1 : loops; }
    bool Endless() const { return loops < 0; }
    // Time from its start to its end inside a sequence (nested tweens always end).
    double NestedLength() const { return duration * Passes(); }

    // The common update, inline for the per-frame walk: a started position or scale tween moving inside its
    // pass, with no update callback and a live target. False (with nothing changed) when AdvanceBy must run.
    bool AdvanceInPass(double dt);
    // One update of a top-level tween by `dt` seconds.
    bool AdvanceBy(double dt);
    // Moves the playhead forward to `newPos`. `topLevel` lets a pass of no length take one update;
    // `finishing` makes an endless tween end with its current pass. False once the tween died on the way.
    bool AdvanceTo(double newPos, bool topLevel, bool finishing);
    // Moves a nested record's playhead back to `raw` (before 0: before its start).
    bool SeekBack(double raw);
    // Puts a nested record back to its start without callbacks (a restarting outer loop).
    void Rewind();
    bool Fire(TweenCallback which);
    void SetCallback(TweenCallback which, std::function<void()> fn);
    // Reads the start value from the target; false when the target is gone.
    bool CaptureStart();
    // Back to the pool's blank state (callbacks and captured state released).
    void Clear();

private:
    bool RenderPass(double pos, int pass, bool atEnd, bool silent);
    bool MoveChildren(double local);
    void RewindChildren();
    bool Apply(float eased, bool forward);
    float Eased(float u);
    bool LoseTarget();
};

inline bool TweenRecord::AdvanceInPass(double dt) {
    constexpr auto updateBit = static_cast<std::uint8_t>(1u << static_cast<unsigned>(TweenCallback::Update));
    if (!started || (callbackMask & updateBit) || customEase || kind > TweenKind::LocalScale) return false;
    const double newPos = position + dt;
    const double pos = newPos - passIndex * duration;
    if (!(pos >= 0.0 && pos + kTweenEpsilon < duration)) return false;
    auto* t = static_cast<Transform*>(ObjectRegistry::Resolve(target));
    if (!t) return false;
    float u = static_cast<float>(pos * inverseDuration);
    if (loopType == LoopType::Yoyo && (passIndex & 1)) u = 1.0f - u;
    const float e = EaseValue(ease, u);
    switch (kind) {
        case TweenKind::Position:
            if (t->parent()) {
                t->SetPosition(TweenMix3(from, to, e));
            } else {
                t->SetLocalPosition(TweenMix3(from, to, e));
            }
            break;
        case TweenKind::LocalPosition:
            t->SetLocalPosition(TweenMix3(from, to, e));
            break;
        case TweenKind::LocalScale:
            t->SetLocalScale(TweenMix3(from, to, e));
            break;
        default:
            return false;  // one axis: the full path
    }
    position = newPos;
    return true;
}

}  // namespace engine
