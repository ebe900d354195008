#include "platform/analytics/json_lines_sink.h"

#include <fstream>

#include "platform/analytics/analytics_json.h"

namespace engine {

bool JsonLinesSink::Write(const AnalyticsEvent& event) {
    std::error_code ec;
    std::filesystem::create_directories(path_.parent_path(), ec);
    std::ofstream out(path_, std::ios::app | std::ios::binary);
    if (!out) return false;
    const std::string line = EventToJsonLine(event) + "\n";
    out.write(line.data(), static_cast<std::streamsize>(line.size()));
    out.flush();
    return static_cast<bool>(out);
}

std::vector<AnalyticsEvent> ReadAnalyticsLog(const std::filesystem::path& file, std::size_t* skipped) {
    std::vector<AnalyticsEvent> events;
    std::size_t bad = 0;
    std::ifstream in(file, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        if (auto event = EventFromJsonLine(line)) {
            events.push_back(std::move(*event));
        } else {
            ++bad;
        }
    }
    if (skipped) *skipped = bad;
    return events;
}

}  // namespace engine
