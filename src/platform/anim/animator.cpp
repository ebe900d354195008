/*
 * Plays the states of a controller on the transforms below its object and cross-fades between two
 * of them. Step moves the playback times on, queues the clip events passed, looks for a transition
 * when no fade is running, and then samples the clips and writes the pose. Bind prepares that last
 * part by giving each pair of path and property one slot, shared by the clips that drive it.
 * Parameters and slots are reached by index, so EnsureLayout and, when marked dirty, Bind must run
 * before a step uses them.
 */
#include "platform/anim/animator.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/anim/animator_system.h"
#include "platform/core/debug.h"
#include "platform/core/engine_context.h"
#include "platform/core/game_object.h"

namespace engine {

namespace {

// Passes of one looping clip whose events are sent in a single frame at most (a tiny clip in a long frame).
constexpr double kMaxPassesPerFrame = 100.0;

Vector4 Blend(ClipProperty property, Vector4 a, Vector4 b, float weight) {
    if (property == ClipProperty::LocalRotation) {
        return ToVector4(Quaternion::Lerp(ToQuaternion(a), ToQuaternion(b), weight));
    }
    return a + (b - a) * weight;
}

Vector4 Read(const Transform& t, ClipProperty property) {
    switch (property) {
        case ClipProperty::LocalPosition:
            return ToVector4(t.localPosition(), 0.0f);
        case ClipProperty::LocalScale:
            return ToVector4(t.localScale(), 0.0f);
        case ClipProperty::LocalRotation:
            return ToVector4(t.localRotation());
    }
    return {};
}

}  // namespace

void Animator::OnEnable() { context().Service<AnimatorSystem>().Register(*this); }

// The system may be gone by now, hence the null check.
void Animator::OnDisable() {
    if (auto* system = context().FindService<AnimatorSystem>()) system->Unregister(*this);
}

// Setting the same controller again leaves playback running. For a new one the slots must be bound
// again, as they are indexed by the old controller's clips.
void Animator::SetController(std::shared_ptr<AnimatorController> controller) {
    if (controller == controller_) return;
    controller_ = std::move(controller);
    bindDirty_ = true;
    ResetPlayback();
}

// Every parameter back to its default and playback at the start of the default state.
void Animator::ResetPlayback() {
    // Emptying the values makes EnsureLayout below fill them all from the defaults.
    values_.clear();
    fading_ = false;
    current_ = {};
    next_ = {};
    layoutDirty_ = true;
    EnsureLayout();
}

// Parameters or states added to the controller since the layout was made: new parameters take their
// defaults, the clips are bound again.
void Animator::EnsureLayout() {
    if (!controller_) return;
    if (layoutDirty_ || layoutVersion_ != controller_->version()) {
        const auto& parameters = controller_->parameters();
        // Starts at the count already held, so values set earlier survive: with two values and
        // three parameters, only index 2 is filled.
        for (std::size_t i = values_.size(); i < parameters.size(); ++i)
            values_.push_back(parameters[i].defaultValue ? 1 : 0);
        // Enters the default state only when no state is playing, so a controller that gains its
        // first state later still starts.
        if (current_.state < 0 && controller_->defaultState() >= 0)
            current_ = {controller_->defaultState(), 0, 0, true};
        layoutVersion_ = controller_->version();
        layoutDirty_ = false;
        bindDirty_ = true;
    }
}

void Animator::Rebind() {
    EnsureLayout();
    Bind();
}

void Animator::Bind() {
    bindDirty_ = false;
    slots_.clear();
    curveSlots_.clear();
    clipOffsets_.clear();
    if (!controller_) return;
    std::vector<const TransformCurve*> slotCurves;  // the first curve of each slot, to match paths
    for (const auto& clip : controller_->clips()) {
        // Clip i owns the entries from clipOffsets_[i] up to clipOffsets_[i + 1]. Clips with 3 and
        // 2 curves give the offsets 0, 3, 5; the closing entry after the loop gives the last clip
        // its end.
        clipOffsets_.push_back(static_cast<std::uint32_t>(curveSlots_.size()));
        for (const auto& curve : clip->curves()) {
            std::size_t slot = 0;
            // Curves of different clips on the same path and property share a slot, which is what
            // lets Sample blend one clip's value into the other's.
            while (slot < slotCurves.size() &&
                   (slotCurves[slot]->property() != curve.property() || slotCurves[slot]->path() != curve.path()))
                ++slot;
            if (slot == slotCurves.size()) {
                Transform* target = curve.path().empty() ? &transform() : transform().Find(curve.path());
                if (!target)
                    Debug::LogWarning("Animator on '" + name() + "': clip '" + clip->name() + "' animates '" +
                                      curve.path() + "', which is not below it");
                // A path that was not found gets a slot too, with no target: curveSlots_ must keep
                // one entry per curve, because SampleClip pairs them by position. Apply skips such
                // slots.
                Slot s;
                s.target = target;
                s.property = curve.property();
                if (target) s.rest = RestOf(*target, curve.property());
                slots_.push_back(s);
                slotCurves.push_back(&curve);
            }
            curveSlots_.push_back(static_cast<std::uint32_t>(slot));
        }
    }
    clipOffsets_.push_back(static_cast<std::uint32_t>(curveSlots_.size()));
}

// A part bound before keeps the rest pose it had then: by now it may stand in an animated pose.
Vector4 Animator::RestOf(Transform& target, ClipProperty property) {
    const Handle<Transform> handle(&target);
    for (const Rest& r : rests_)
        if (r.target == handle && r.property == property) return r.value;
    // Entries whose target no longer exists are dropped before a new one is added, so repeated
    // binding does not pile them up.
    std::erase_if(rests_, [](const Rest& r) { return !r.target; });
    const Vector4 value = Read(target, property);
    rests_.push_back({handle, property, value});
    return value;
}

void Animator::Step(float deltaTime, AnimatorSystem& system) {
    if (!controller_ || controller_->states().empty()) return;
    EnsureLayout();
    if (bindDirty_) Bind();
    if (current_.state < 0) return;
    const double seconds = static_cast<double>(deltaTime) * speed_;
    const std::size_t firstEvent = system.pendingCount_;
    Advance(current_, seconds, system);
    if (fading_) {
        const std::size_t nextEvents = system.pendingCount_;
        Advance(next_, seconds, system);
        // The current state's events start at firstEvent and the next state's at nextEvents.
        // Merging is needed only when both have queued some.
        if (nextEvents > firstEvent && system.pendingCount_ > nextEvents) system.MergePending(firstEvent, nextEvents);
        fadeElapsed_ += seconds;
        // The end of a fade clears fading_ before the check below, so a new transition can begin
        // in the same step. leftState_ tells Sample which state was left and is reset once the
        // pose is written.
        if (fadeElapsed_ >= fadeDuration_) {
            leftState_ = current_.state;
            current_ = next_;
            fading_ = false;
        }
    }
    if (!fading_) CheckTransitions();
    Sample();
    leftState_ = -1;
}

// The time is not wrapped: on a looping clip of 1 second, 2.5 means halfway through the third
// pass. Event crossing and exit times rely on this to tell passes apart.
void Animator::Advance(Playback& playback, double seconds, AnimatorSystem& system) {
    const AnimatorState& state = controller_->state(playback.state);
    playback.previousTime = playback.time;
    playback.time += seconds * state.speed;
    if (state.clip && !state.clip->events().empty()) QueueCrossedEvents(*state.clip, playback, system);
    playback.fresh = false;
}

// The crossing rule of the class comment: (previous, now], closed at 0 for a freshly entered state.
void Animator::QueueCrossedEvents(const AnimationClip& clip, const Playback& playback, AnimatorSystem& system) {
    const double from = playback.previousTime;
    const double to = playback.time;
    const bool includeFrom = playback.fresh;
    const double length = clip.length();
    const double span = to - from;
    double firstPass = 0.0;
    double lastPass = 0.0;
    // Example: a looping clip of length 1 moves from 0.8 to 1.3 with an event at 0.1. Pass 0 puts
    // it at 0.1, too early; pass 1 puts it at 1.1, which is queued at (1.1 - 0.8) / 0.5 = 0.6 of
    // the frame. Clips that do not loop have the single pass 0, so their events are not repeated
    // as time runs past the end.
    if (clip.looping() && length > 0.0) {
        firstPass = std::floor(from / length);
        lastPass = std::floor(to / length);
        // In a very long frame the oldest passes are dropped and the latest kept.
        firstPass = std::max(firstPass, lastPass - kMaxPassesPerFrame);
    }
    for (double pass = firstPass; pass <= lastPass; pass += 1.0) {
        const double base = pass * length;
        for (const auto& event : clip.events()) {
            const double t = event.time;
            if (t < 0.0 || t > length) continue;
            const double at = base + t;
            if (at > to) break;  // events are in time order
            // The lower end is open because the previous step already sent an event lying exactly
            // there. A fresh state has had no such step, so its event at 0 is let in, even when no
            // time passes and span is 0.
            if (at > from || (includeFrom && at == from))
                system.QueueEvent(*this, event.functionName, span > 0.0 ? (at - from) / span : 0.0);
        }
    }
}

// Transitions from any state come before those of the current state, and within each list the
// first eligible one wins. At most one is taken per call.
void Animator::CheckTransitions() {
    for (int index : controller_->anyStateTransitions()) {
        const AnimatorTransition& t = controller_->transition(index);
        if (t.to == current_.state && !t.canTransitionToSelf) continue;
        if (Eligible(t)) return Take(t);
    }
    for (int index : controller_->transitionsFrom(current_.state)) {
        const AnimatorTransition& t = controller_->transition(index);
        if (Eligible(t)) return Take(t);
    }
}

bool Animator::Eligible(const AnimatorTransition& transition) const {
    // With neither an exit time nor a condition nothing would hold the transition back, so it is
    // never taken.
    if (!transition.hasExitTime && transition.conditions.empty()) return false;
    for (const auto& c : transition.conditions) {
        if (c.parameterIndex < 0 || static_cast<std::size_t>(c.parameterIndex) >= values_.size()) return false;
        const bool on = values_[static_cast<std::size_t>(c.parameterIndex)] != 0;
        if (on != (c.mode == AnimatorConditionMode::If)) return false;
    }
    return !transition.hasExitTime || ExitTimeReached(transition.exitTime);
}

bool Animator::ExitTimeReached(float exitTime) const {
    const double now = NormalizedTime(current_);
    const AnimatorState& state = controller_->state(current_.state);
    const bool looping = state.clip && state.clip->looping() && state.clip->length() > 0.0f;
    // Without looping, or with an exit time of 1 or more, the total normalized time counts: 2.5
    // means two and a half passes.
    if (!looping || exitTime >= 1.0f) return now >= exitTime;
    Playback before = current_;
    before.time = current_.previousTime;
    const double previous = NormalizedTime(before);
    // Below 1 the exit point returns in each pass. The second test catches a step that jumps over
    // it: with exit time 0.9, going from 0.85 to 1.05 leaves a fraction of just 0.05, but
    // floor(0.15) = 0 is greater than floor(-0.05) = -1.
    return now - std::floor(now) >= exitTime || std::floor(now - exitTime) > std::floor(previous - exitTime);
}

// Uses up the triggers named in the conditions, so that one SetTrigger does not fire again; bools
// keep their value.
void Animator::Take(const AnimatorTransition& transition) {
    for (const auto& c : transition.conditions)
        if (controller_->parameters()[static_cast<std::size_t>(c.parameterIndex)].type ==
            AnimatorParameterType::Trigger)
            values_[static_cast<std::size_t>(c.parameterIndex)] = 0;
    const double source = controller_->state(current_.state).duration();
    StartFade(transition.to, transition.fixedDuration ? transition.duration : transition.duration * source);
}

// A cross-fade begun during another continues from whichever of its two states weighs more.
void Animator::StartFade(int state, double seconds) {
    // An infinite fade would never finish, and a NaN would slip past the `<= 0` test below.
    if (!std::isfinite(seconds)) {
        Debug::LogWarning("Animator on '" + name() + "': a cross-fade of no finite length to state '" +
                          controller_->state(state).name + "' switches at once");
        seconds = 0.0;
    }
    // At 0.3 of 0.5 seconds the incoming state already weighs 0.6, so it becomes the source of the
    // new fade.
    if (fading_ && fadeElapsed_ * 2.0 >= fadeDuration_) current_ = next_;
    if (seconds <= 0.0) {
        current_ = {state, 0.0, 0.0, true};
        fading_ = false;
        return;
    }
    next_ = {state, 0.0, 0.0, true};
    fading_ = true;
    fadeElapsed_ = 0.0;
    fadeDuration_ = seconds;
}

void Animator::Sample() {
    // A new stamp makes all slot values of earlier frames stale without clearing them. Zero is
    // skipped when the counter wraps.
    if (++stamp_ == 0) stamp_ = 1;
    SampleClip(current_, false);
    if (fading_) SampleClip(next_, true);
    const float weight = fading_ ? static_cast<float>(std::min(1.0, fadeElapsed_ / fadeDuration_)) : 0.0f;
    // A part driven by both states goes from a to b; one that only the current state drives goes
    // from a to its rest value. With a = 8, rest = 0 and weight 0.25 it stands at 6.
    for (std::uint32_t index : SlotsOf(current_.state)) {
        Slot& slot = slots_[index];
        if (slot.stampA != stamp_) continue;
        if (!fading_) {
            Apply(slot, slot.a);
        } else {
            Apply(slot, Blend(slot.property, slot.a, slot.stampB == stamp_ ? slot.b : slot.rest, weight));
        }
    }
    if (fading_) {
        // Parts driven only by the incoming state ease in from rest; the shared ones were written
        // above.
        for (std::uint32_t index : SlotsOf(next_.state)) {
            Slot& slot = slots_[index];
            if (slot.stampB == stamp_ && slot.stampA != stamp_)
                Apply(slot, Blend(slot.property, slot.rest, slot.b, weight));
        }
    }
    // The fade that just ended was easing the parts only the state it left moves toward rest: they end there.
    if (leftState_ >= 0) {
        for (std::uint32_t index : SlotsOf(leftState_)) {
            Slot& slot = slots_[index];
            if (slot.stampA != stamp_) Apply(slot, slot.rest);
        }
    }
}

void Animator::SampleClip(const Playback& playback, bool intoB) {
    const std::span<const std::uint32_t> slots = SlotsOf(playback.state);
    // SlotsOf is empty for a state with no clip index, so this return has to come before the clip
    // is dereferenced.
    if (slots.empty()) return;
    const AnimationClip& clip = *controller_->state(playback.state).clip;
    const double length = clip.length();
    double t = playback.time;
    if (clip.looping() && length > 0.0) {
        // floor also wraps negative times into the clip: -0.25 in a clip of length 1 becomes 0.75.
        // Clips that do not loop hold their first or last pose instead.
        t = t - std::floor(t / length) * length;
    } else {
        t = std::clamp(t, 0.0, length);
    }
    const auto& curves = clip.curves();
    // Curves added to the clip since the last Bind have no slot yet. They are appended at the end,
    // so the shorter count leaves the earlier pairs matched.
    const std::size_t count = std::min(slots.size(), curves.size());
    for (std::size_t j = 0; j < count; ++j) {
        Slot& slot = slots_[slots[j]];
        const Vector4 value = curves[j].Evaluate(static_cast<float>(t));
        if (intoB) {
            slot.b = value;
            slot.stampB = stamp_;
        } else {
            slot.a = value;
            slot.stampA = stamp_;
        }
    }
}

std::span<const std::uint32_t> Animator::SlotsOf(int state) const {
    const int clip = controller_->state(state).clipIndex;
    // A clip that came after the last Bind has no offsets and reads as driving nothing. The span
    // points into curveSlots_ and lasts until the next Bind.
    if (clip < 0 || static_cast<std::size_t>(clip) + 1 >= clipOffsets_.size()) return {};
    const std::uint32_t begin = clipOffsets_[static_cast<std::size_t>(clip)];
    const std::uint32_t end = clipOffsets_[static_cast<std::size_t>(clip) + 1];
    return std::span<const std::uint32_t>(curveSlots_).subspan(begin, end - begin);
}

void Animator::Apply(Slot& slot, Vector4 value) {
    Transform* target = slot.target.Get();
    if (!target || target->drivenByPhysics()) return;  // a dynamic body moves it; physics wins
    switch (slot.property) {
        case ClipProperty::LocalPosition:
            target->SetLocalPosition(ToVector3(value));
            break;
        case ClipProperty::LocalScale:
            target->SetLocalScale(ToVector3(value));
            break;
        case ClipProperty::LocalRotation:
            target->SetLocalRotation(ToQuaternion(value));
            break;
    }
}

int Animator::StateOrWarn(std::string_view state) const {
    if (!controller_) {
        Debug::LogWarning("Animator on '" + name() + "' runs no controller");
        return -1;
    }
    const int index = controller_->FindState(state);
    if (index < 0) Debug::LogWarning("Animator on '" + name() + "': no state '" + std::string(state) + "'");
    return index;
}

// Answers -1 after a warning when the controller or parameter is missing or the type differs, so
// callers need to test just the sign.
int Animator::ParameterOrWarn(std::string_view name, AnimatorParameterType type) const {
    if (!controller_) {
        Debug::LogWarning("Animator on '" + this->name() + "' runs no controller");
        return -1;
    }
    const int index = controller_->FindParameter(name);
    if (index < 0) {
        Debug::LogWarning("Animator on '" + this->name() + "': no parameter '" + std::string(name) + "'");
        return -1;
    }
    if (controller_->parameters()[static_cast<std::size_t>(index)].type != type) {
        Debug::LogWarning("Animator on '" + this->name() + "': parameter '" + std::string(name) + "' is " +
                          (type == AnimatorParameterType::Bool ? "a trigger, not a bool" : "a bool, not a trigger"));
        return -1;
    }
    return index;
}

void Animator::SetBool(std::string_view name, bool value) {
    // Parameters added to the controller a moment ago must have a value before the index is used.
    EnsureLayout();
    const int index = ParameterOrWarn(name, AnimatorParameterType::Bool);
    if (index >= 0) values_[static_cast<std::size_t>(index)] = value ? 1 : 0;
}

bool Animator::GetBool(std::string_view name) const {
    const int index = ParameterOrWarn(name, AnimatorParameterType::Bool);
    if (index < 0) return false;
    const auto i = static_cast<std::size_t>(index);
    // A const method cannot refresh the layout, so a parameter with no value yet answers with its
    // default.
    return i < values_.size() ? values_[i] != 0 : controller_->parameters()[i].defaultValue;
}

void Animator::SetTrigger(std::string_view name) {
    EnsureLayout();
    const int index = ParameterOrWarn(name, AnimatorParameterType::Trigger);
    // Stays set until a transition with this trigger among its conditions is taken, or
    // ResetTrigger clears it.
    if (index >= 0) values_[static_cast<std::size_t>(index)] = 1;
}

void Animator::ResetTrigger(std::string_view name) {
    EnsureLayout();
    const int index = ParameterOrWarn(name, AnimatorParameterType::Trigger);
    if (index >= 0) values_[static_cast<std::size_t>(index)] = 0;
}

void Animator::CrossFade(std::string_view state, float normalizedDuration) {
    EnsureLayout();
    const int index = StateOrWarn(state);
    if (index < 0) return;
    // The duration is a share of the current state's length: 0.25 of a 2 second state is 0.5
    // seconds. With no current state it is 0 and the switch is immediate.
    const double source = current_.state >= 0 ? controller_->state(current_.state).duration() : 0.0;
    StartFade(index, static_cast<double>(normalizedDuration) * source);
}

void Animator::CrossFadeInFixedTime(std::string_view state, float seconds) {
    EnsureLayout();
    const int index = StateOrWarn(state);
    if (index >= 0) StartFade(index, seconds);
}

double Animator::NormalizedTime(const Playback& playback) const {
    const AnimatorState& state = controller_->state(playback.state);
    // A state without a clip counts as 1 second long. For a clip of length 0 the answer jumps from
    // 0 to 1 once time has passed, which avoids dividing by 0 and still lets exit times up to 1 be
    // reached.
    const double length = state.clip ? state.clip->length() : 1.0;
    if (length > 0.0) return playback.time / length;
    return playback.time > 0.0 ? 1.0 : 0.0;
}

AnimatorStateInfo Animator::Info(const Playback& playback) const {
    AnimatorStateInfo info;
    // The bounds are checked here because the queries can come before any state was entered; the
    // caller then gets a default info.
    if (!controller_ || playback.state < 0 || static_cast<std::size_t>(playback.state) >= controller_->states().size())
        return info;
    const AnimatorState& state = controller_->state(playback.state);
    info.controller = controller_;
    info.state = playback.state;
    info.normalizedTime = static_cast<float>(NormalizedTime(playback));
    info.length = state.duration();
    info.speed = state.speed;
    info.loop = state.clip && state.clip->looping();
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layerIndex) const {
    return layerIndex == 0 ? Info(current_) : AnimatorStateInfo{};
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layerIndex) const {
    // Outside a fade next_ may still hold an old playback, so it is reported only while fading.
    return layerIndex == 0 && fading_ ? Info(next_) : AnimatorStateInfo{};
}

}  // namespace engine
