#pragma once

#include <string>

namespace engine {

// If: the bool is true or the trigger is set. IfNot: the bool is false.
enum class AnimatorConditionMode { If, IfNot };

// One condition of a transition on a parameter of its controller.
struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    int parameterIndex = -1;  // filled by the controller when the transition is added
};

}  // namespace engine
