#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "platform/anim/animator_controller.h"
#include "platform/anim/animator_state_info.h"
#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/core/transform.h"
#include "platform/math/vector4.h"

namespace engine {

class AnimatorSystem;

// Plays an animator controller on its object and the object's descendants: keeps the parameter values and
// the playback of layer 0, takes the controller's transitions, cross-fades, writes the sampled local
// transform values and sends the clip events that playback crosses. Evaluated by AnimatorSystem in the
// Animators phase of each frame, in scaled time, while enabled and active.
//
// One transition at most is taken per frame, any-state transitions first, and none interrupts a cross-fade
// (CrossFade does).
//
// Clip events: an event at time t fires in the frame whose playback interval (previous, now] of its clip
// contains t, once for each pass of a looping clip (so an event at 0 fires at the start of every pass,
// the first one included); during a cross-fade the clips of both states fire, in the order playback
// crossed them within the frame.
class Animator final : public Behaviour {
public:
    Animator() : Behaviour(false) {}

    const std::shared_ptr<AnimatorController>& controller() const { return controller_; }
    // Another controller (or none) restarts playback in its default state with every parameter at its
    // default; setting the controller already in use changes nothing.
    void SetController(std::shared_ptr<AnimatorController> controller);
    // Resolves again the objects the clips animate (by child path). A part bound for the first time records
    // its current local values as its rest pose; a part bound before keeps the rest pose it had, so that
    // swapping controllers mid-animation (a level restart) does not make an animated pose the rest.
    // State, time and parameters are kept.
    void Rebind();

    // Unknown names, a parameter of the other kind and a missing controller are logged and ignored.
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);

    // Cross-fades layer 0 to `state` from its start, over `normalizedDuration` of the current state's
    // duration (0.25: a quarter of it); 0 switches at once, and so does a length that is not finite (logged).
    // What only the state being left animates eases to its rest pose and is there when the fade ends.
    void CrossFade(std::string_view state, float normalizedDuration);
    void CrossFadeInFixedTime(std::string_view state, float seconds);
    void Play(std::string_view state) { CrossFadeInFixedTime(state, 0.0f); }

    // Layer 0 is the only layer; any other reads as empty. During a cross-fade the current state is the
    // one being left and the next state the one being entered.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layerIndex = 0) const;
    AnimatorStateInfo GetNextAnimatorStateInfo(int layerIndex = 0) const;
    bool IsInTransition(int layerIndex = 0) const { return layerIndex == 0 && fading_; }

    // Playback rate of the whole animator (1: as authored).
    float speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed > 0.0f ? speed : 0.0f; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AnimatorSystem;

    struct Playback {
        int state = -1;
        double time = 0.0;  // clip seconds played since the state was entered
        double previousTime = 0.0;
        bool fresh = false;  // entered and not yet advanced: an event at 0 is still ahead
    };
    struct Slot {
        Handle<Transform> target;
        ClipProperty property = ClipProperty::LocalPosition;
        Vector4 rest;
        Vector4 a;
        Vector4 b;
        std::uint32_t stampA = 0;
        std::uint32_t stampB = 0;
    };

    // One frame of `deltaTime` scaled seconds; crossed clip events go to the system's queue.
    void Step(float deltaTime, AnimatorSystem& system);
    void Advance(Playback& playback, double seconds, AnimatorSystem& system);
    void QueueCrossedEvents(const AnimationClip& clip, const Playback& playback, AnimatorSystem& system);
    void CheckTransitions();
    bool Eligible(const AnimatorTransition& transition) const;
    bool ExitTimeReached(float exitTime) const;
    void Take(const AnimatorTransition& transition);
    void StartFade(int state, double seconds);
    void Sample();
    void SampleClip(const Playback& playback, bool intoB);
    // The slots of the curves of the clip `state` plays, in the clip's curve order; empty without a bound clip.
    std::span<const std::uint32_t> SlotsOf(int state) const;
    void Apply(Slot& slot, Vector4 value);
    void EnsureLayout();
    void Bind();
    Vector4 RestOf(Transform& target, ClipProperty property);
    void ResetPlayback();
    int StateOrWarn(std::string_view state) const;
    int ParameterOrWarn(std::string_view name, AnimatorParameterType type) const;
    double NormalizedTime(const Playback& playback) const;
    AnimatorStateInfo Info(const Playback& playback) const;

    std::shared_ptr<AnimatorController> controller_;
    std::vector<std::uint8_t> values_;
    Playback current_;
    Playback next_;
    bool fading_ = false;
    double fadeElapsed_ = 0.0;
    double fadeDuration_ = 0.0;
    int leftState_ = -1;  // the state a cross-fade finished leaving in this step, until it is sampled
    float speed_ = 1.0f;

    struct Rest {
        Handle<Transform> target;
        ClipProperty property = ClipProperty::LocalPosition;
        Vector4 value;
    };

    std::vector<Slot> slots_;
    std::vector<Rest> rests_;  // the rest pose of every part this animator has bound, from its first binding
    std::vector<std::uint32_t> curveSlots_;   // slot of each curve, clip after clip
    std::vector<std::uint32_t> clipOffsets_;  // first entry of each clip in curveSlots_, plus the end
    std::uint32_t layoutVersion_ = 0;
    bool layoutDirty_ = true;
    bool bindDirty_ = true;
    std::uint32_t stamp_ = 0;
    std::uint32_t systemSlot_ = UINT32_MAX;
};

}  // namespace engine
