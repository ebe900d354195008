#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/input_event.h"

namespace engine {

class Input;

// Scripted input for headless runs: what a player's finger and keys do, frame by frame. A JSON text:
//   {"events": [
//     {"frame": 10, "tap": [270, 480]},                          press at frame 10, release at 11
//     {"frame": 20, "down": [270, 300], "finger": 0},            finger 0 (the mouse when left out)
//     {"frame": 21, "move": [300, 300], "finger": 0},
//     {"frame": 50, "up": [300, 300], "finger": 0},
//     {"frame": 60, "drag": {"from": [270, 300], "to": [270, 500], "frames": 30}},   down, moves, up at 90
//     {"frame": 95, "key": "d"}                                  pressed at 95, released at 96
//   ]}
// Frames count from 1 (the first frame run); positions are pixels from the bottom-left corner.
class InputScript {
public:
    struct TimedEvent {
        std::int64_t frame;
        InputEvent event;
    };

    // The script, or nothing with `error` saying what is wrong and where.
    static std::optional<InputScript> Parse(std::string_view text, std::string& error);
    static std::optional<InputScript> Load(const std::string& path, std::string& error);

    const std::vector<TimedEvent>& events() const { return events_; }
    std::int64_t lastFrame() const { return events_.empty() ? 0 : events_.back().frame; }

    // Feeds the events to `input` at their frames (replacing any earlier feeder).
    void Install(Input& input) const;

private:
    std::vector<TimedEvent> events_;  // sorted by frame, stable
};

}  // namespace engine
