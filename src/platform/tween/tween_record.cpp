/*
 * Runs the timeline of a tween: elapsed time becomes a pass and a progress, which is eased and
 * written to a transform, a setter or, for a sequence, the playheads of its nested records.
 * AdvanceBy handles a plain step inside one pass and hands the rest to AdvanceTo, which captures
 * the start value on first use and then loops over passes through RenderPass. Inside a sequence,
 * SeekBack undoes progress and Rewind prepares a repeat. Game code run on the way may end the
 * tween, so a false result must stop the caller at once; the loss of a target is recorded on the
 * root, which the whole tree shares.
 */
#include "platform/tween/tween_record.h"

#include <algorithm>
#include <cmath>

#include "platform/core/callback_guard.h"
#include "platform/core/insertion_sort.h"
#include "platform/core/object_registry.h"
#include "platform/core/transform.h"

namespace engine {

namespace {

// An endless tween with a tiny pass never runs more passes than this in one update.
constexpr int kMaxPassesPerUpdate = 1000;

// Indexed by TweenCallback, so the order must follow that enum.
constexpr const char* kCallbackNames[] = {"tween OnStart", "tween OnUpdate", "tween OnStepComplete", "tween OnComplete",
                                          "tween OnKill"};

// The ends are returned as stored, so a finished rotation is exact. In between the mix is
// unclamped, which lets a curve that leaves 0..1 swing past either end.
Quaternion MixRotation(const float* a, const float* b, float e) {
    const Quaternion from{a[0], a[1], a[2], a[3]};
    const Quaternion to{b[0], b[1], b[2], b[3]};
    if (e == 1.0f) return to;
    if (e == 0.0f) return from;
    return Quaternion::SlerpUnclamped(from, to, e);
}

}  // namespace

void TweenExtras::Clear() {
    for (auto& c : callbacks) c = nullptr;
    customEase = nullptr;
    getFloat = nullptr;
    setFloat = nullptr;
    getColor = nullptr;
    setColor = nullptr;
    pathPoints.clear();
    pathOptions = {};
    path.Clear();
    // Clearing a vector keeps its capacity, which TweenService::Release relies on to file the
    // record among those with room for items.
    items.clear();
    lastItemStart = 0.0;
}

// The serial survives, since a reset could make an old handle match the record's next use.
// Captured state is released last: destructors that reach back then find a record already blank
// and killed.
void TweenRecord::Clear() {
    TweenExtras* keep = extras;
    TweenService* owner = service;
    const std::uint32_t nextSerial = serial;
    state = TweenState::Killed;
    kind = TweenKind::Float;
    ease = kDefaultEase;
    loopType = LoopType::Restart;
    unscaled = started = completed = customEase = busy = completeRequested = targetLost = hasTarget = fromGiven = false;
    axis = callbackMask = replacedMask = 0;
    loops = 1;
    passIndex = 0;
    duration = inverseDuration = delayLeft = position = seqPos = 0.0;
    createdFrame = 0;
    target = {};
    std::fill(std::begin(from), std::end(from), 0.0f);
    std::fill(std::begin(to), std::end(to), 0.0f);
    parent = nullptr;
    serial = nextSerial;
    service = owner;
    extras = keep;
    extras->Clear();
}

void TweenRecord::SetCallback(TweenCallback which, std::function<void()> fn) {
    const auto bit = static_cast<std::uint8_t>(1u << static_cast<unsigned>(which));
    extras->callbacks[static_cast<int>(which)] = std::move(fn);
    if (extras->callbacks[static_cast<int>(which)]) {
        callbackMask |= bit;
    } else {
        callbackMask &= static_cast<std::uint8_t>(~bit);
    }
    // Set even when `fn` is empty, so that a callback which removes itself while running is not
    // put back by Fire.
    replacedMask |= bit;
}

// Returns whether the caller may go on with the tween. Kill is exempt from the checks because the
// service fires it after marking the record killed.
bool TweenRecord::Fire(TweenCallback which) {
    const auto bit = static_cast<std::uint8_t>(1u << static_cast<unsigned>(which));
    // Only callbacks and setters run game code; a setter that kills its tween is caught by the next look.
    if (!(callbackMask & bit)) return true;
    if (which != TweenCallback::Kill && !Alive()) return false;
    {
        // The callback is moved out while it runs, so that setting it again from inside cannot destroy it.
        auto& slot = extras->callbacks[static_cast<int>(which)];
        std::function<void()> running = std::move(slot);
        replacedMask &= static_cast<std::uint8_t>(~bit);
        GuardedCall(nullptr, kCallbackNames[static_cast<int>(which)], running);
        // Put back unless SetCallback ran meanwhile; in that case the slot already holds the newer
        // choice, possibly none.
        if (!(replacedMask & bit)) slot = std::move(running);
    }
    return which == TweenCallback::Kill || Alive();
}

// Marks the root, so one lost nested target ends the whole sequence. The constant false lets
// callers return it directly, and the service then kills the root.
bool TweenRecord::LoseTarget() {
    Root().targetLost = true;
    return false;
}

// A custom curve that throws is dropped: this call yields the plain progress `u`, and later ones
// use the built-in `ease`.
float TweenRecord::Eased(float u) {
    if (!customEase) return EaseValue(ease, u);
    float value = u;
    if (!GuardedCall(nullptr, "tween ease", [&] { value = extras->customEase(u); })) customEase = false;
    return value;
}

bool TweenRecord::CaptureStart() {
    if (kind == TweenKind::Sequence) {
        if (OwnTargetGone()) return false;
        auto& items = extras->items;
        // Items may be added in any order before the start; MoveChildren needs them sorted to stop
        // at the first one still ahead.
        InsertionSort(items.begin(), items.end(),
                      [](const SequenceItem& a, const SequenceItem& b) { return a.start < b.start; });
        seqPos = 0.0;
        return true;
    }
    if (kind == TweenKind::Float || kind == TweenKind::Color) {
        if (OwnTargetGone()) return false;
        if (fromGiven) return true;
        // With neither a given start nor a getter, `from` keeps what it holds. A getter that
        // throws gives false, which ends the tween in AdvanceTo.
        bool ok = true;
        if (kind == TweenKind::Float && extras->getFloat) {
            ok = GuardedCall(nullptr, "tween getter", [&] { from[0] = extras->getFloat(); });
        } else if (kind == TweenKind::Color && extras->getColor) {
            ok = GuardedCall(nullptr, "tween getter", [&] { TweenStore(from, extras->getColor()); });
        }
        return ok;
    }
    // The target is held by id and looked up on each use, as it may be destroyed between updates.
    // The cast requires that the remaining kinds are bound to a Transform.
    auto* t = static_cast<Transform*>(ObjectRegistry::Resolve(target));
    if (!t) return false;
    switch (kind) {
        case TweenKind::Position:
            TweenStore(from, t->position());
            break;
        case TweenKind::LocalPosition:
            TweenStore(from, t->localPosition());
            break;
        case TweenKind::PositionAxis:
            from[0] = t->position()[axis];
            break;
        case TweenKind::LocalPositionAxis:
            from[0] = t->localPosition()[axis];
            break;
        case TweenKind::LocalScale:
            TweenStore(from, t->localScale());
            break;
        case TweenKind::Rotation:
            TweenStore(from, t->rotation());
            break;
        case TweenKind::LocalRotation:
            TweenStore(from, t->localRotation());
            break;
        case TweenKind::Path:
        case TweenKind::LocalPath: {
            const Vector3 start = kind == TweenKind::Path ? t->position() : t->localPosition();
            const PathOptions& o = extras->pathOptions;
            // The path begins where the object stands now, so it can't be built before the tween
            // starts.
            extras->path.Build(start, extras->pathPoints, o.type, o.resolution);
            break;
        }
        default:
            break;
    }
    return true;
}

// Writes the value for eased progress `e`, which may lie outside 0..1. `forward` matters just for
// the facing of a path tween. False means that the tween must end.
bool TweenRecord::Apply(float e, bool forward) {
    if (kind == TweenKind::Float || kind == TweenKind::Color) {
        if (OwnTargetGone()) return LoseTarget();
        bool ok = true;
        if (kind == TweenKind::Float) {
            if (extras->setFloat) {
                const float v = TweenMix(from[0], to[0], e);
                ok = GuardedCall(nullptr, "tween setter", [&] { extras->setFloat(v); });
            }
        } else if (extras->setColor) {
            const Color c{TweenMix(from[0], to[0], e), TweenMix(from[1], to[1], e), TweenMix(from[2], to[2], e),
                          TweenMix(from[3], to[3], e)};
            ok = GuardedCall(nullptr, "tween setter", [&] { extras->setColor(c); });
        }
        // A setter that throws would throw every frame: the tween ends instead.
        return ok ? Alive() : LoseTarget();
    }
    auto* t = static_cast<Transform*>(ObjectRegistry::Resolve(target));
    if (!t) return LoseTarget();
    switch (kind) {
        case TweenKind::Position:
            t->SetPosition(TweenMix3(from, to, e));
            break;
        case TweenKind::LocalPosition:
            t->SetLocalPosition(TweenMix3(from, to, e));
            break;
        case TweenKind::PositionAxis: {
            // The other two axes are read afresh each time, so something else may move them while
            // this tween runs.
            Vector3 p = t->position();
            p[axis] = TweenMix(from[0], to[0], e);
            t->SetPosition(p);
            break;
        }
        case TweenKind::LocalPositionAxis: {
            Vector3 p = t->localPosition();
            p[axis] = TweenMix(from[0], to[0], e);
            t->SetLocalPosition(p);
            break;
        }
        case TweenKind::LocalScale:
            t->SetLocalScale(TweenMix3(from, to, e));
            break;
        case TweenKind::Rotation:
            t->SetRotation(MixRotation(from, to, e));
            break;
        case TweenKind::LocalRotation:
            t->SetLocalRotation(MixRotation(from, to, e));
            break;
        case TweenKind::Path:
        case TweenKind::LocalPath: {
            const SampledPath& path = extras->path;
            const PathOptions& o = extras->pathOptions;
            const bool world = kind == TweenKind::Path;
            // Unlike the other kinds, a path has nothing beyond its ends, so an overshooting curve
            // is held there.
            const float at = std::clamp(e, 0.0f, 1.0f);
            const Vector3 p = path.Evaluate(at);
            if (world) {
                t->SetPosition(p);
            } else {
                t->SetLocalPosition(p);
            }
            if (o.lookAlongPath) {
                // On a backward pass the object travels against the path, so the direction is
                // flipped to face the motion.
                Vector3 d = path.Direction(at) * (forward ? 1.0f : -1.0f);
                if (o.mode == PathMode::TopDown2D) d.y = 0.0f;
                // A direction of almost no length (under 1e-6) gives no heading, so the last
                // rotation stays.
                if (d.SqrMagnitude() > 1e-12f) {
                    if (world) {
                        t->SetRotation(Quaternion::LookRotation(d));
                    } else {
                        t->SetLocalRotation(Quaternion::LookRotation(d));
                    }
                }
            }
            break;
        }
        default:
            break;
    }
    return true;
}

// Shows one pass at `pos` seconds. Backward passes mirror the progress: with a yoyo of 2 s, pass 1
// at 0.5 s gives 0.25, turned into 0.75. For a pass of no length `atEnd` picks the end or the
// start, avoiding a division by zero.
bool TweenRecord::RenderPass(double pos, int pass, bool atEnd, bool silent) {
    const bool forward = loopType == LoopType::Restart || pass % 2 == 0;
    double u = duration > 0.0 ? pos / duration : (atEnd ? 1.0 : 0.0);
    if (!forward) u = 1.0 - u;
    if (kind == TweenKind::Sequence) {
        if (OwnTargetGone()) return LoseTarget();
        if (silent) return true;
        double local = u * duration;
        // The linear case skips this trip through float, which would round the playhead of a long
        // sequence.
        if (customEase || ease != Ease::Linear) local = static_cast<double>(Eased(static_cast<float>(u))) * duration;
        return MoveChildren(std::clamp(local, 0.0, duration));
    }
    return Apply(Eased(static_cast<float>(u)), forward);
}

// Moves the playhead from `seqPos` to `local`, running what lies between. Going forward, items run
// in start order, so a large step stays correct: with A at 0..1 and B at 1..2, a jump to 1.5 first
// finishes A, and B then captures its start where A ended.
bool TweenRecord::MoveChildren(double local) {
    auto& items = extras->items;
    if (local >= seqPos) {
        for (std::size_t i = 0; i < items.size(); ++i) {
            SequenceItem& item = items[i];
            if (item.start > local + kTweenEpsilon) break;  // sorted by start
            const double raw = local - item.start;
            if (!item.tween) {
                if (item.passed) continue;
                // Marked before the call, so the callback runs once per crossing; a step back or
                // RewindChildren arms it again.
                item.passed = true;
                if (item.callback) GuardedCall(nullptr, "sequence callback", item.callback);
                if (!Alive()) return false;
                continue;
            }
            TweenRecord& child = *item.tween;
            const double goal = std::clamp(raw, 0.0, item.length);
            // The last test catches a child whose end is due though its position can't grow: one
            // of no length that was sought back has goal and position both 0, yet must complete
            // again.
            if (!child.started || goal > child.position || (goal + kTweenEpsilon >= item.length && !child.completed)) {
                if (!child.AdvanceTo(goal, false, false)) return false;
            }
        }
    } else {
        // Latest first, so that when two children move the same thing, the earlier one writes last
        // and its value stands.
        for (std::size_t i = items.size(); i-- > 0;) {
            SequenceItem& item = items[i];
            const double raw = local - item.start;
            if (!item.tween) {
                // Reached going back, as going forward: a callback at the start runs as a backward pass ends.
                if (!item.passed || raw > kTweenEpsilon) continue;
                item.passed = false;
                if (item.callback) GuardedCall(nullptr, "sequence callback", item.callback);
                if (!Alive()) return false;
                continue;
            }
            TweenRecord& child = *item.tween;
            if (!child.started) continue;
            const double goal = std::clamp(raw, 0.0, item.length);
            // The second test is for a child of no length: its goal can't drop below its position,
            // but a negative `raw` shows that the playhead is before it.
            if (goal < child.position || (child.completed && raw + kTweenEpsilon < item.length)) {
                if (!child.SeekBack(raw)) return false;
            }
        }
    }
    seqPos = local;
    return true;
}

// A step that stays inside the current pass is applied here; the first update, a pass boundary and
// sequences need AdvanceTo.
bool TweenRecord::AdvanceBy(double dt) {
    const double newPos = position + dt;
    if (started && kind != TweenKind::Sequence) {
        const double pos = newPos - passIndex * duration;
        if (pos >= 0.0 && pos + kTweenEpsilon < duration) {
            const bool forward = loopType == LoopType::Restart || passIndex % 2 == 0;
            // The range test above implies a duration over zero, so the inverse is valid here.
            float u = static_cast<float>(pos * inverseDuration);
            if (!forward) u = 1.0f - u;
            if (!Apply(Eased(u), forward)) return false;
            position = newPos;
            return Fire(TweenCallback::Update);
        }
    }
    return AdvanceTo(newPos, true, false);
}

// Plays each pass up to `newPos` in turn, so none is skipped by a long frame. With 1 s passes,
// going from 0 to 2.5 shows the ends of passes 0 and 1, each with its Update and StepComplete, and
// then pass 2 at 0.5.
bool TweenRecord::AdvanceTo(double newPos, bool topLevel, bool finishing) {
    if (!started) {
        started = true;
        // Captured before OnStart fires, so a change that callback makes to the target doesn't
        // alter the start value.
        if (!CaptureStart()) return LoseTarget();
        if (!Fire(TweenCallback::Start)) return false;
    }
    const int passes = Endless() ? (finishing ? passIndex + 1 : -1) : Passes();
    for (int guard = 1;; ++guard) {
        const double pos = newPos - passIndex * duration;
        const bool ends = pos + kTweenEpsilon >= duration;
        // At a boundary the exact duration is shown rather than the overshoot, so the pass lands
        // on its end value.
        if (!RenderPass(ends ? duration : std::max(pos, 0.0), passIndex, ends, false)) return false;
        if (!Fire(TweenCallback::Update)) return false;
        if (!ends) break;
        ++passIndex;
        if (!Fire(TweenCallback::StepComplete)) return false;
        if (passes >= 0 && passIndex >= passes) {
            completed = true;
            position = passes * duration;
            return Fire(TweenCallback::Complete);
        }
        if (kind == TweenKind::Sequence && loopType == LoopType::Restart) {
            // A restarting sequence needs its children back at their start to replay them; a yoyo
            // leaves them at the end and walks back. Rewinding runs setters, which may end the
            // tween, hence the check.
            RewindChildren();
            if (!Alive()) return false;
        }
        // A pass of no length takes one update, so an endless one cannot stall the frame.
        if (topLevel && !finishing && (duration <= 0.0 || guard >= kMaxPassesPerUpdate)) {
            // Leftover time is dropped, so the next update starts at this boundary with no
            // backlog.
            newPos = passIndex * duration;
            break;
        }
    }
    position = newPos;
    return true;
}

// The pass is worked out anew from the goal: with three 1 s passes, 1.5 gives pass 1 at 0.5, while
// 3.0 is held to pass 2 at 1.0, its end. Update is the one callback this record fires on the way
// back.
bool TweenRecord::SeekBack(double raw) {
    const double full = NestedLength();
    const double goal = std::clamp(raw, 0.0, full);
    // Before its end the record counts as unfinished, so going forward again can complete it
    // again.
    if (raw + kTweenEpsilon < full) completed = false;
    int pass = 0;
    double pos = 0.0;
    if (duration > 0.0) {
        pass = std::min(static_cast<int>(std::floor(goal / duration)), Passes() - 1);
        pos = goal - pass * duration;
    }
    passIndex = pass;
    // With no duration, `raw` decides: at or after the start shows the end value, before it the
    // start value.
    if (!RenderPass(pos, pass, duration <= 0.0 && raw >= -kTweenEpsilon, false)) return false;
    if (!Fire(TweenCallback::Update)) return false;
    position = goal;
    return true;
}

// `started` stays set, so the next pass reuses the captured start value instead of reading where
// the target is now.
void TweenRecord::Rewind() {
    passIndex = 0;
    position = 0.0;
    completed = false;
    if (kind == TweenKind::Sequence) {
        RewindChildren();
    } else {
        // The result can be ignored: a lost target is marked on the root, where AdvanceTo looks
        // after rewinding.
        RenderPass(0.0, 0, false, true);
    }
}

// Goes last to first, so the earliest child has the final say: if A moves a value 0 to 1 and B
// then 1 to 2, B writes 1 and A writes 0. Children that have not started have changed nothing and
// are skipped.
void TweenRecord::RewindChildren() {
    auto& items = extras->items;
    for (std::size_t i = items.size(); i-- > 0;) {
        SequenceItem& item = items[i];
        if (!item.tween) {
            item.passed = false;
        } else if (item.tween->started) {
            item.tween->Rewind();
        }
    }
    seqPos = 0.0;
}

}  // namespace engine
