#pragma once

#include <string_view>

// The names of game events sent through the event center.
class EventCode {
public:
    static constexpr std::string_view Win = "Win";
    static constexpr std::string_view PlayerDead = "PlayerDead";
    static constexpr std::string_view ArriveFinishLine = "ArriveFinishLine";
};
