#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/animation_clip.h"
#include "platform/anim/animator_condition.h"
#include "platform/anim/animator_parameter.h"
#include "platform/anim/animator_state.h"
#include "platform/anim/animator_transition.h"
#include "platform/core/object.h"

namespace engine {

// A shared state machine asset: parameters with defaults, states with their clips, a default state and the
// transitions between states. Held by std::shared_ptr; the animators that run it keep their own parameter
// values and playback, and play the very clip objects it names.
// Authoring errors throw: a second parameter or state of one name DuplicateKeyError, an unknown name
// MissingKeyError.
class AnimatorController final : public Object {
public:
    explicit AnimatorController(std::string name = {}) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }

    int AddBool(std::string name, bool defaultValue = false);
    int AddTrigger(std::string name);
    // The first state added is the default state until SetDefaultState names another.
    int AddState(std::string name, std::shared_ptr<AnimationClip> clip, float speed = 1.0f);
    void SetDefaultState(std::string_view name);

    // The returned transition stays valid for the controller's life; set its timing fields directly and add
    // conditions through AddCondition (which resolves the parameter).
    AnimatorTransition& AddTransition(std::string_view from, std::string_view to,
                                      std::vector<AnimatorCondition> conditions = {});
    AnimatorTransition& AddAnyStateTransition(std::string_view to, std::vector<AnimatorCondition> conditions = {});
    void AddCondition(AnimatorTransition& transition, std::string_view parameter, AnimatorConditionMode mode);

    // -1 when there is none of that name.
    int FindState(std::string_view name) const;
    int FindParameter(std::string_view name) const;

    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    const std::vector<AnimatorState>& states() const { return states_; }
    const AnimatorState& state(int index) const { return states_[static_cast<std::size_t>(index)]; }
    // The distinct clips of the states, in the order the states were added.
    const std::vector<std::shared_ptr<AnimationClip>>& clips() const { return clips_; }
    int defaultState() const { return defaultState_; }
    const AnimatorTransition& transition(int index) const { return *transitions_[static_cast<std::size_t>(index)]; }
    // Indices of the transitions from any state, then of those from `state`, in the order added.
    const std::vector<int>& anyStateTransitions() const { return anyState_; }
    const std::vector<int>& transitionsFrom(int state) const { return fromState_[static_cast<std::size_t>(state)]; }

    // Grows with every added parameter or state; animators re-lay their bindings when it changes.
    std::uint32_t version() const { return version_; }

private:
    int AddParameter(std::string name, AnimatorParameterType type, bool defaultValue);
    int RequireState(std::string_view name) const;
    AnimatorTransition& Add(int from, int to, std::vector<AnimatorCondition> conditions);

    std::string name_;
    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorState> states_;
    std::vector<std::shared_ptr<AnimationClip>> clips_;
    std::vector<std::unique_ptr<AnimatorTransition>> transitions_;
    std::vector<int> anyState_;
    std::vector<std::vector<int>> fromState_;
    int defaultState_ = -1;
    std::uint32_t version_ = 0;
};

}  // namespace engine
