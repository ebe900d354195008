#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/core/object_id.h"

// Notices when the bot gets nowhere: no enemy down, no prop broken, no dart thrown and no ground gained toward what
// it goes for, for a while. Each frame it is told what the bot sees; when its patience runs out it says so once
// and waits as long again before it says so another time.
class HeadwayWatch {
public:
    // What counts as headway, as seen at the end of a frame.
    struct Sample {
        std::size_t enemies = 0;    // living
        std::size_t props = 0;      // intact
        bool dartOut = false;       // the ninja's dart flies
        engine::ObjectId goal;      // what the walk goes for (none: the finish line, or nothing)
        float goalDistance = 0.0f;  // how far off it is
    };

    // Ground gained toward the same goal that counts as headway, in metres.
    static constexpr float kGain = 0.5f;

    explicit HeadwayWatch(std::int64_t patienceFrames) : patience_(patienceFrames) {}

    // Takes this frame's sample; true when the frames without headway reached the patience in this frame.
    bool Update(const Sample& now);
    // Forgets what it saw (a new level): the next sample starts afresh.
    void Reset();

private:
    std::int64_t patience_;
    std::int64_t idle_ = 0;
    bool started_ = false;
    Sample last_;
    float nearest_ = 0.0f;  // the nearest the ninja got to the goal since it became the goal
};
