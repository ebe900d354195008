#pragma once

#include <vector>

#include "platform/anim/animator_condition.h"

namespace engine {

// A transition between two states of a controller (from -1: from any state). It is taken when every
// condition holds and, with `hasExitTime`, once the source state's normalised time has reached `exitTime`
// (within the current pass of a looping state when exitTime < 1). A transition without exit time and
// without conditions is never taken. Triggers among its conditions are reset when it is taken.
struct AnimatorTransition {
    int from = -1;
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;
    // Length of the cross-fade: a fraction of the source state's duration, or seconds with fixedDuration.
    float duration = 0.25f;
    bool fixedDuration = false;
    // For transitions from any state: whether one may restart the state the animator is already in.
    bool canTransitionToSelf = false;
};

}  // namespace engine
