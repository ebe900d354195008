#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace engine {

enum class ProgressionStatus { Start, Complete };

// One event for the analytics service: its initialisation, or a progression step.
struct AnalyticsEvent {
    enum class Kind { Initialize, Progression };

    Kind kind = Kind::Progression;
    ProgressionStatus status = ProgressionStatus::Start;
    std::string progression01;
    std::string progression02;
    std::optional<int> score;
    std::int64_t sequence = 0;  // 1, 2, ... in the order delivered during one run
    double time = 0.0;          // real seconds since the engine context started
    std::string utc;            // wall-clock time, ISO 8601 ("2026-01-31T12:00:00Z")
};

// "start" / "complete", and back (false for any other text).
const char* StatusName(ProgressionStatus status);
bool ParseStatus(const std::string& text, ProgressionStatus& out);

}  // namespace engine
