#pragma once

#include <memory>
#include <string>

#include "platform/anim/animation_clip.h"

namespace engine {

// A state of an animator controller: the clip it plays (none: an empty state of 1 s) at a speed.
struct AnimatorState {
    std::string name;
    std::shared_ptr<AnimationClip> clip;
    float speed = 1.0f;
    int clipIndex = -1;  // position of `clip` in the controller's clip list

    // Seconds one pass of the state lasts at its own speed (a clip of length 0 lasts 0).
    float duration() const {
        const float length = clip ? clip->length() : 1.0f;
        return speed > 0.0f ? length / speed : length;
    }
};

}  // namespace engine
