/*
 * Reads an event log line by line and keeps the latest integer "money" total and "level_advanced"
 * level, a later line replacing an earlier one.
 */
#include "acknowledged_progress.h"

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

AcknowledgedProgress AcknowledgedProgress::Read(const std::filesystem::path& eventLog) {
    AcknowledgedProgress progress;
    std::ifstream in(eventLog, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        if (in.eof()) break;  // no newline after it: the kill cut it short
        // With exceptions off, a malformed line yields a discarded value, which is no object, so
        // the next check skips it and reading goes on.
        const nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
        if (!event.is_object() || !event.contains("event")) continue;
        const auto& name = event["event"];
        if (name == "money" && event.contains("total") && event["total"].is_number_integer()) {
            progress.money = event["total"].get<int>();
            ++progress.lines;
        } else if (name == "level_advanced" && event.contains("level") && event["level"].is_number_integer()) {
            progress.level = event["level"].get<int>();
            ++progress.lines;
        }
    }
    return progress;
}
