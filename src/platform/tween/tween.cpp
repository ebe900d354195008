/*
 * Implements the handle through which callers steer a tween. A handle is a record reference plus a
 * serial, and the methods go through Resolve first, so a handle whose tween has ended does nothing
 * and reports inactive. Setters write straight into the record, while Kill is passed to the
 * service that owns it. Settings that a sequence takes over are refused with a warning once the
 * tween is nested.
 */
#include "platform/tween/tween.h"

#include "platform/core/debug.h"
#include "platform/tween/tween_record.h"
#include "platform/tween/tween_service.h"

namespace engine {

namespace {

// Loops, delay, clock and play state of a nested tween belong to its sequence.
bool RefuseNested(const TweenRecord& r, const char* message) {
    if (!r.parent) return false;
    Debug::LogWarning(message);
    return true;
}

constexpr const char* kSetBeforeAdding =
    "the loops, delay and clock of a tween inside a sequence are set before it is added";
constexpr const char* kPlaysWithSequence = "a tween inside a sequence pauses and plays with its sequence";

}  // namespace

// The serial is copied now, so this handle stays tied to the tween the record holds at this
// moment.
Tween::Tween(TweenRecord& record) : record_(&record), serial_(record.serial) {}

TweenRecord* Tween::Resolve() const {
    TweenRecord* r = record_.Get();
    // The record may exist and yet serve another tween; a differing serial then makes this handle
    // count as ended.
    return r && r->serial == serial_ ? r : nullptr;
}

bool Tween::IsActive() const { return Resolve() != nullptr; }

bool Tween::IsPlaying() const {
    TweenRecord* r = Resolve();
    // Asks the outermost sequence, because the state of a nested tween is set to Playing when it
    // is added and does not follow later pauses.
    return r && r->Root().state == TweenState::Playing;  // a nested tween plays and pauses with its sequence
}

bool Tween::IsComplete() const {
    const TweenRecord* r = Resolve();
    return r && r->completed;
}

float Tween::Duration() const {
    const TweenRecord* r = Resolve();
    return r ? static_cast<float>(r->duration) : 0.0f;
}

Tween& Tween::SetEase(Ease ease) {
    if (TweenRecord* r = Resolve()) {
        r->ease = ease;
        // Clearing the flag is what switches back to the named ease; a curve set earlier may stay
        // stored in extras.
        r->customEase = false;
    }
    return *this;
}

Tween& Tween::SetEase(std::function<float(float)> curve) {
    if (TweenRecord* r = Resolve()) {
        // Read before the move below, which would leave the curve unspecified. An empty function
        // clears the flag, so the ease set by name applies again.
        r->customEase = static_cast<bool>(curve);
        r->extras->customEase = std::move(curve);
    }
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    TweenRecord* r = Resolve();
    if (!r || RefuseNested(*r, kSetBeforeAdding)) return *this;
    // Unlike the delay, loops may be changed after the tween has started.
    r->loops = loops;
    r->loopType = type;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    TweenRecord* r = Resolve();
    if (!r || RefuseNested(*r, kSetBeforeAdding)) return *this;
    if (r->started) {
        Debug::LogWarning("a tween's delay is set before it starts");
        return *this;
    }
    // Negative values and NaN both fail the comparison and become no delay.
    r->delayLeft = seconds > 0.0f ? seconds : 0.0;
    return *this;
}

Tween& Tween::SetUnscaledTime(bool unscaled) {
    TweenRecord* r = Resolve();
    if (!r || RefuseNested(*r, kSetBeforeAdding)) return *this;
    r->unscaled = unscaled;
    return *this;
}

Tween& Tween::SetTarget(const Object& target) {
    TweenRecord* r = Resolve();
    if (!r) return *this;
    // Only these three kinds can be given a target; the others act on the transform whose id they
    // were created with.
    if (r->kind != TweenKind::Float && r->kind != TweenKind::Color && r->kind != TweenKind::Sequence) {
        Debug::LogWarning("a transform tween keeps its transform as its target");
        return *this;
    }
    r->target = target.id();
    r->hasTarget = true;
    return *this;
}

Tween& Tween::OnStart(std::function<void()> fn) {
    if (TweenRecord* r = Resolve()) r->SetCallback(TweenCallback::Start, std::move(fn));
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> fn) {
    if (TweenRecord* r = Resolve()) r->SetCallback(TweenCallback::Update, std::move(fn));
    return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> fn) {
    if (TweenRecord* r = Resolve()) r->SetCallback(TweenCallback::StepComplete, std::move(fn));
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
    if (TweenRecord* r = Resolve()) r->SetCallback(TweenCallback::Complete, std::move(fn));
    return *this;
}

Tween& Tween::OnKill(std::function<void()> fn) {
    if (TweenRecord* r = Resolve()) r->SetCallback(TweenCallback::Kill, std::move(fn));
    return *this;
}

void Tween::Kill(bool complete) {
    // Nesting is not checked here, unlike in Pause and Play, so a nested tween's kill also reaches
    // the service.
    if (TweenRecord* r = Resolve()) r->service->Kill(*r, complete);
}

void Tween::Pause() {
    TweenRecord* r = Resolve();
    if (!r || RefuseNested(*r, kPlaysWithSequence)) return;
    r->state = TweenState::Paused;
}

void Tween::Play() {
    TweenRecord* r = Resolve();
    if (!r || RefuseNested(*r, kPlaysWithSequence)) return;
    r->state = TweenState::Playing;
}

WaitUntil Tween::WaitForCompletion() const {
    // The lambda holds its own copy of the handle, so the wait works after the original Tween is
    // gone.
    const Tween self = *this;
    // Both tests are needed: IsComplete is false once the record is released, so without the first
    // a killed tween would be waited for without end.
    return WaitUntil{[self] { return !self.IsActive() || self.IsComplete(); }};
}

}  // namespace engine
