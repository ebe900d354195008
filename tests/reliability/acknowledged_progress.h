#pragma once

#include <filesystem>
#include <optional>

// What a run's event log says was saved: the last "money" total and the last "level_advanced" level. The game
// writes the store before it logs either line, and the log reaches the file at each frame's end, so a line in
// the file is a write the store acknowledged. A last line cut short by a kill is not counted.
struct AcknowledgedProgress {
    std::optional<int> money;
    std::optional<int> level;
    int lines = 0;  // the "money" and "level_advanced" lines read

    static AcknowledgedProgress Read(const std::filesystem::path& eventLog);
};
