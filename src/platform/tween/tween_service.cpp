#include "platform/tween/tween_service.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/component.h"
#include "platform/core/debug.h"
#include "platform/core/game_object.h"

namespace engine {

namespace {

constexpr std::size_t kChunk = 256;
// Records of a new chunk made ready for sequences, with room for their items: a sequence takes one of these,
// so that sequences of a few items allocate nothing even at a new peak of sequences under way.
constexpr std::size_t kSequenceRecords = 64;
constexpr std::size_t kSequenceItemRoom = 4;

// A scene object is asked about for the tweens bound to it and to its transform.
ObjectId TransformOf(const Object& target) {
    const auto* object = dynamic_cast<const GameObject*>(&target);
    return object ? object->transform().id() : ObjectId{};
}

}  // namespace

TweenService::TweenService(EngineContext& context)
    : context_(context),
      lastScaled_(context.time().timeAsDouble()),
      lastUnscaled_(context.time().unscaledTimeAsDouble()) {
    context_.AddPhaseHandler(FramePhase::Tweens, [this] { Update(); });
}

TweenService::~TweenService() {
    // Everything reads as ended before captured state is released, so destructors that reach back find nothing.
    for (auto& chunk : records_)
        for (std::size_t i = 0; i < kChunk; ++i) {
            TweenRecord& r = chunk[i];
            if (r.state != TweenState::Killed && ++r.serial == 0) r.serial = 1;
            r.state = TweenState::Killed;
            r.callbackMask = 0;
        }
    active_.clear();
    extras_.clear();
}

TweenRecord& TweenService::Acquire(TweenKind kind) {
    // A sequence takes a record that held items before, so that its list of items has room already.
    if (!freeWithItems_.empty() && (kind == TweenKind::Sequence || free_.empty())) {
        TweenRecord* r = freeWithItems_.back();
        freeWithItems_.pop_back();
        return *r;
    }
    if (free_.empty()) {
        records_.push_back(std::make_unique<TweenRecord[]>(kChunk));
        extras_.push_back(std::make_unique<TweenExtras[]>(kChunk));
        TweenRecord* records = records_.back().get();
        TweenExtras* extras = extras_.back().get();
        // Either list may come to hold every record.
        free_.reserve(stored_ + kChunk);
        freeWithItems_.reserve(stored_ + kChunk);
        for (std::size_t i = kChunk; i-- > 0;) {
            records[i].service = this;
            records[i].extras = &extras[i];
            if (i < kSequenceRecords) {
                extras[i].items.reserve(kSequenceItemRoom);
                freeWithItems_.push_back(&records[i]);
            } else {
                free_.push_back(&records[i]);
            }
        }
        stored_ += kChunk;
    }
    TweenRecord* r = free_.back();
    free_.pop_back();
    return *r;
}

TweenRecord& TweenService::Create(TweenKind kind, ObjectId target, float duration) {
    // No value can reach its end in a negative, unknown or endless time.
    if (!(duration >= 0.0f) || std::isinf(duration)) {
        Debug::LogWarning("a tween of " + std::to_string(duration) + " s runs for 0 s");
        duration = 0.0f;
    }
    TweenRecord& r = Acquire(kind);
    r.state = TweenState::Playing;
    r.kind = kind;
    r.ease = kind == TweenKind::Sequence ? Ease::Linear : kDefaultEase;
    r.duration = duration;
    r.inverseDuration = duration > 0.0f ? 1.0 / static_cast<double>(duration) : 0.0;
    r.target = target;
    r.hasTarget = static_cast<bool>(target);
    r.createdFrame = context_.time().frameCount();
    active_.push_back(&r);
    return r;
}

void TweenService::Update() {
    const Time& time = context_.time();
    const double scaledNow = time.timeAsDouble();
    const double unscaledNow = time.unscaledTimeAsDouble();
    const double scaled = scaledNow - lastScaled_;
    const double unscaled = unscaledNow - lastUnscaled_;
    lastScaled_ = scaledNow;
    lastUnscaled_ = unscaledNow;
    const std::int64_t frame = time.frameCount();

    updating_ = true;
    // Index walk: callbacks may add tweens, which run in this walk with no time passed.
    for (std::size_t i = 0; i < active_.size(); ++i) {
        TweenRecord& r = *active_[i];
        if (r.parent) continue;
        if (r.state != TweenState::Playing) {
            // A paused tween is not advanced, but one whose target is gone still ends.
            if (r.state == TweenState::Paused && r.OwnTargetGone()) KillNow(r);
            continue;
        }
        const double dt = r.createdFrame == frame ? 0.0 : (r.unscaled ? unscaled : scaled);
        if (r.delayLeft <= 0.0 && r.AdvanceInPass(dt)) continue;
        Step(r, dt);
    }
    updating_ = false;
    Sweep();
}

void TweenService::Step(TweenRecord& r, double dt) {
    if (r.delayLeft > 0.0) {
        if (r.OwnTargetGone()) {
            KillNow(r);
            return;
        }
        r.delayLeft -= dt;
        if (r.delayLeft > kTweenEpsilon) return;
        dt = std::max(0.0, -r.delayLeft);
        r.delayLeft = 0.0;
    }
    r.busy = true;
    const bool ok = r.AdvanceBy(dt);
    r.busy = false;
    if (r.state == TweenState::Killed) return;
    if (!ok || r.completed) {
        KillNow(r);
    } else if (r.completeRequested) {
        r.completeRequested = false;
        Finish(r);
    }
}

void TweenService::Kill(TweenRecord& r, bool complete) {
    if (r.state == TweenState::Killed) return;
    if (r.parent) {
        Debug::LogWarning("a tween inside a sequence ends with its sequence");
        return;
    }
    if (!complete) {
        KillNow(r);
    } else if (r.busy) {
        r.completeRequested = true;  // finished once its running step returns
    } else {
        Finish(r);
    }
}

void TweenService::Finish(TweenRecord& r) {
    r.delayLeft = 0.0;
    const double end = (r.Endless() ? r.passIndex + 1 : r.Passes()) * r.duration;
    r.busy = true;
    r.AdvanceTo(std::max(end, r.position), true, true);
    r.busy = false;
    KillNow(r);
}

void TweenService::KillNow(TweenRecord& r) {
    if (r.state == TweenState::Killed) return;
    r.state = TweenState::Killed;
    if (++r.serial == 0) r.serial = 1;
    needsSweep_ = true;
    if (r.kind == TweenKind::Sequence) {
        for (SequenceItem& item : r.extras->items)
            if (item.tween) KillNow(*item.tween);
    }
    r.Fire(TweenCallback::Kill);
}

void TweenService::Release(TweenRecord& r) {
    if (r.kind == TweenKind::Sequence) {
        for (SequenceItem& item : r.extras->items)
            if (item.tween) Release(*item.tween);
    }
    r.Clear();
    (r.extras->items.capacity() > 0 ? freeWithItems_ : free_).push_back(&r);
}

void TweenService::Sweep() {
    if (!needsSweep_ || updating_) return;
    needsSweep_ = false;
    std::size_t kept = 0;
    for (TweenRecord* r : active_) {
        if (r->parent) continue;  // owned by its sequence now
        if (r->state == TweenState::Killed) {
            releasing_.push_back(r);
        } else {
            active_[kept++] = r;
        }
    }
    active_.resize(kept);
    // Releasing runs the destructors of captured state, which may make or end tweens: walk a copy.
    std::vector<TweenRecord*> releasing;
    releasing.swap(releasing_);
    for (TweenRecord* r : releasing) Release(*r);
    releasing.clear();
    if (releasing_.empty()) releasing_.swap(releasing);
}

bool TweenService::Targets(const TweenRecord& r, ObjectId id, ObjectId also) {
    if (r.hasTarget && (r.target == id || (also && r.target == also))) return true;
    if (r.kind != TweenKind::Sequence) return false;
    for (const SequenceItem& item : r.extras->items)
        if (item.tween && Targets(*item.tween, id, also)) return true;
    return false;
}

bool TweenService::Counts(const TweenRecord& r) const {
    return !r.parent && r.state != TweenState::Killed && !r.targetLost;
}

int TweenService::Kill(const Object& target, bool complete) {
    const ObjectId id = target.id();
    const ObjectId also = TransformOf(target);
    int count = 0;
    // Tweens made by completion callbacks during this call are not the ones asked about.
    const std::size_t n = active_.size();
    for (std::size_t i = 0; i < n; ++i) {
        TweenRecord& r = *active_[i];
        if (!Counts(r) || !Targets(r, id, also)) continue;
        Kill(r, complete);
        ++count;
    }
    return count;
}

int TweenService::KillAll(bool complete) {
    int count = 0;
    const std::size_t n = active_.size();
    for (std::size_t i = 0; i < n; ++i) {
        TweenRecord& r = *active_[i];
        if (!Counts(r)) continue;
        Kill(r, complete);
        ++count;
    }
    return count;
}

bool TweenService::IsTweening(const Object& target) const {
    const ObjectId id = target.id();
    const ObjectId also = TransformOf(target);
    return std::any_of(active_.begin(), active_.end(),
                       [&](const TweenRecord* r) { return Counts(*r) && Targets(*r, id, also); });
}

std::size_t TweenService::activeCount() const {
    return static_cast<std::size_t>(
        std::count_if(active_.begin(), active_.end(), [&](const TweenRecord* r) { return Counts(*r); }));
}

int KillTweens(const Component& target, bool complete) {
    return target.context().Service<TweenService>().Kill(target, complete);
}

bool IsTweening(const Component& target) { return target.context().Service<TweenService>().IsTweening(target); }

int KillTweens(const GameObject& target, bool complete) {
    return target.context().Service<TweenService>().Kill(target, complete);
}

bool IsTweening(const GameObject& target) { return target.context().Service<TweenService>().IsTweening(target); }

}  // namespace engine
