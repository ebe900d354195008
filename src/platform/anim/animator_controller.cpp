/*
 * Builds the controller's tables by appending alone, so an index given out for a parameter, state
 * or transition keeps its meaning. Names are resolved to indices by linear search while the
 * controller is being put together, which is why parameters and states have to be added before the
 * transitions and conditions that name them. Each transition is stored once and reached through
 * lists of indices, one for any state and one for each source state.
 */
#include "platform/anim/animator_controller.h"

#include <algorithm>

#include "platform/core/debug.h"
#include "platform/core/errors.h"

namespace engine {

int AnimatorController::AddParameter(std::string name, AnimatorParameterType type, bool defaultValue) {
    if (FindParameter(name) >= 0)
        throw DuplicateKeyError("animator controller '" + name_ + "' already has a parameter '" + name + "'");
    parameters_.push_back({std::move(name), type, defaultValue});
    // Tells the animators already running this controller that their bindings are out of date.
    ++version_;
    return static_cast<int>(parameters_.size()) - 1;
}

int AnimatorController::AddBool(std::string name, bool defaultValue) {
    return AddParameter(std::move(name), AnimatorParameterType::Bool, defaultValue);
}

int AnimatorController::AddTrigger(std::string name) {
    return AddParameter(std::move(name), AnimatorParameterType::Trigger, false);
}

int AnimatorController::AddState(std::string name, std::shared_ptr<AnimationClip> clip, float speed) {
    if (FindState(name) >= 0)
        throw DuplicateKeyError("animator controller '" + name_ + "' already has a state '" + name + "'");
    if (speed < 0.0f) {
        Debug::LogWarning("state '" + name + "' of animator controller '" + name_ +
                          "': a negative speed is not supported, it plays at 0");
        speed = 0.0f;
    }
    // Stays -1 for a state without a clip.
    int clipIndex = -1;
    if (clip) {
        // Clips are compared by pointer, so states sharing one clip object share an entry: states
        // playing x, y, x get the indices 0, 1, 0 and the list holds two clips. For a new clip the
        // search ends at end(), whose distance is already the position push_back gives it.
        auto at = std::find(clips_.begin(), clips_.end(), clip);
        clipIndex = static_cast<int>(at - clips_.begin());
        if (at == clips_.end()) clips_.push_back(clip);
    }
    states_.push_back({std::move(name), std::move(clip), speed, clipIndex});
    // One list per state, even if it stays empty, because transitionsFrom indexes this vector by
    // state number.
    fromState_.emplace_back();
    if (defaultState_ < 0) defaultState_ = 0;
    ++version_;
    return static_cast<int>(states_.size()) - 1;
}

// An unknown name throws before the assignment, so the previous default stays.
void AnimatorController::SetDefaultState(std::string_view name) { defaultState_ = RequireState(name); }

AnimatorTransition& AnimatorController::AddTransition(std::string_view from, std::string_view to,
                                                      std::vector<AnimatorCondition> conditions) {
    return Add(RequireState(from), RequireState(to), std::move(conditions));
}

AnimatorTransition& AnimatorController::AddAnyStateTransition(std::string_view to,
                                                              std::vector<AnimatorCondition> conditions) {
    return Add(-1, RequireState(to), std::move(conditions));
}

AnimatorTransition& AnimatorController::Add(int from, int to, std::vector<AnimatorCondition> conditions) {
    auto transition = std::make_unique<AnimatorTransition>();
    transition->from = from;
    transition->to = to;
    // Resolved before anything is stored: an unknown parameter throws here and leaves the
    // controller unchanged.
    for (auto& c : conditions) AddCondition(*transition, c.parameter, c.mode);
    const int index = static_cast<int>(transitions_.size());
    // Held by pointer, so the reference returned below survives the vector's growth.
    transitions_.push_back(std::move(transition));
    (from < 0 ? anyState_ : fromState_[static_cast<std::size_t>(from)]).push_back(index);
    return *transitions_.back();
}

// The index is looked up in this controller, so the transition must be one of its own.
void AnimatorController::AddCondition(AnimatorTransition& transition, std::string_view parameter,
                                      AnimatorConditionMode mode) {
    const int index = FindParameter(parameter);
    if (index < 0)
        throw MissingKeyError("animator controller '" + name_ + "' has no parameter '" + std::string(parameter) + "'");
    transition.conditions.push_back({std::string(parameter), mode, index});
}

int AnimatorController::FindState(std::string_view name) const {
    for (std::size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParameter(std::string_view name) const {
    for (std::size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::RequireState(std::string_view name) const {
    const int index = FindState(name);
    if (index < 0)
        throw MissingKeyError("animator controller '" + name_ + "' has no state '" + std::string(name) + "'");
    return index;
}

}  // namespace engine
