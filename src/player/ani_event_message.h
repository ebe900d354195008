#pragma once

#include <string>
#include <string_view>

// A clip event to install: the time into the clip, in seconds, and the name of the operation it calls.
// A value: every holder has its own copy.
struct AniEventMessage {
    float interTime = 0.0f;
    std::string funcName;

    AniEventMessage(float time, std::string_view name) : interTime(time), funcName(name) {}

    friend bool operator==(const AniEventMessage&, const AniEventMessage&) = default;
};
