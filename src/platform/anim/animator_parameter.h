#pragma once

#include <string>

namespace engine {

enum class AnimatorParameterType { Bool, Trigger };

// A parameter of an animator controller. A trigger is a bool that the transition it fires resets.
struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    bool defaultValue = false;
};

}  // namespace engine
