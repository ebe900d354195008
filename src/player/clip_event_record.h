#pragma once

#include <vector>

#include "platform/anim/animation_clip.h"
#include "platform/core/handle.h"
#include "player/ani_event_message.h"

// What AnimatorController has installed into one clip object (not a clip name): the messages, in the
// order they were installed.
struct ClipEventRecord {
    engine::Handle<engine::AnimationClip> clip;
    std::vector<AniEventMessage> messages;
};
