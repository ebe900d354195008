#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/key_code.h"
#include "platform/math/vector2.h"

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
// Frames count from 1 (the first frame run); positions are pixels from the bottom-left corner. A script spans
// at most a day of frames at 60 Hz (`kMaxFrame`, releases and drag ends included) and holds at most `kMaxEvents`
// events; fingers are 0 to `kMaxFinger`, or -1 for the mouse.
//
// A recorded run (InputRecorder) writes each event as it was applied, and more:
//   {"seed": 42, "level": 3, "events": [                         the run's seed and first level (optional)
//     {"frame": 1, "dt": 0.016712},                              the real time of frame 1, in seconds (0 to 1)
//     {"frame": 1, "screen": [1080, 1920, 2]},                   the screen from this frame on (pixel scale)
//     {"frame": 7, "keyDown": "space"}, {"frame": 9, "keyUp": "space"},
//     {"frame": 8, "middle": "down"}, {"frame": 8, "middle": "up"},
//     {"frame": 12, "release": true},                            the app went away: what was pending is dropped
//     {"frame": 12, "up": [300, 300], "canceled": true}          a lift the player did not make
//   ]}
// A frame without a "dt" takes the run's fixed frame time.
class InputScript {
public:
    static constexpr std::int64_t kMaxFrame = 24 * 60 * 60 * 60;
    static constexpr std::int64_t kMaxEvents = kMaxFrame;
    static constexpr int kMaxFinger = 31;

    // One event of the script, as written: a drag stays one entry and makes its moves as it is played.
    struct Entry {
        enum class Kind : std::uint8_t {
            Tap,
            Down,
            Move,
            Up,
            Drag,
            Key,
            KeyDown,
            KeyUp,
            MiddleDown,
            MiddleUp,
            Release,
            Screen
        };
        std::int32_t frame = 1;
        // The frames from the first event to the last: 1 for a tap or a key (the release), a drag's "frames".
        std::int32_t length = 0;
        // The entry's place in the script: of the events due in one frame, earlier entries' come first.
        std::int32_t order = 0;
        std::int32_t finger = -1;
        Kind kind = Kind::Tap;
        KeyCode key = KeyCode::None;
        bool canceled = false;  // an up the player did not make
        Vector2 from{};  // the position of a tap, down, move or up; where a drag starts; a screen's width, height
        Vector2 to{};    // where a drag ends; a screen's pixel scale in x
    };
    using Entries = std::vector<Entry>;

    // The script, or nothing with `error` saying what is wrong and where.
    static std::optional<InputScript> Parse(std::string_view text, std::string& error);
    // Reads the file as it parses it, so that only the script is held, not its text.
    static std::optional<InputScript> Load(const std::string& path, std::string& error);

    // By first frame, then by their place in the script.
    const Entries& entries() const { return *entries_; }
    // The last frame with an event or a frame time.
    std::int64_t lastFrame() const { return lastFrame_; }

    // Whether any frame has its own time (a recorded run), and that time, or `fallback` for a frame without.
    bool timed() const { return !frameTimes_->empty(); }
    double FrameTime(std::int64_t frame, double fallback) const;
    // The seed and first level of the recorded run, when the script names them.
    std::optional<std::uint64_t> seed() const { return seed_; }
    std::optional<int> level() const { return level_; }

    // Feeds the events to `input` at their frames (replacing any earlier feeder); a "release" drops what is
    // pending, a "screen" sets the context's Screen. The feeder shares the entries with this script rather than
    // copying them.
    void Install(Input& input) const;

    // What the reader gathers beside the events.
    struct Extras {
        std::vector<double> frameTimes;  // by frame - 1; NaN where a frame has none
        std::optional<std::uint64_t> seed;
        std::optional<int> level;
    };

private:
    InputScript(Entries entries, Extras extras);

    std::shared_ptr<const Entries> entries_;
    std::shared_ptr<const std::vector<double>> frameTimes_;
    std::optional<std::uint64_t> seed_;
    std::optional<int> level_;
    std::int64_t lastFrame_ = 0;
};

}  // namespace engine
