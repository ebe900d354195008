#pragma once

#include <string>

namespace engine {

// A clip event: when playback of its clip reaches `time` (seconds into the clip), the animator sends
// `functionName` as a message to the behaviours of its object. A clip keeps its own copy of each event.
struct AnimationEvent {
    float time = 0.0f;
    std::string functionName;
};

}  // namespace engine
