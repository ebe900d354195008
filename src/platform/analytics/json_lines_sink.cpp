#include "platform/analytics/json_lines_sink.h"

#include <fstream>

#include "platform/analytics/analytics_json.h"

namespace engine {

namespace {

// Whether the file holds something after its last line break: a line cut short (a process killed while writing,
// a disk that filled up). A missing or empty file has none.
bool EndsInsideALine(const std::filesystem::path& path) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec || size == 0) return false;
    std::ifstream in(path, std::ios::binary);
    in.seekg(-1, std::ios::end);
    char last = '\n';
    return in.get(last) && last != '\n';
}

}  // namespace

bool JsonLinesSink::Write(const AnalyticsEvent& event) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(path_.parent_path(), ec);
    // Only a file is appended to: opening a pipe would block the game until someone reads it.
    const fs::file_type type = fs::status(path_, ec).type();
    if (type != fs::file_type::regular && type != fs::file_type::not_found) return false;
    // A new line after a cut-short one would join it, and the reader would lose both.
    std::string line = EndsInsideALine(path_) ? "\n" : "";
    line += EventToJsonLine(event) + "\n";
    std::ofstream out(path_, std::ios::app | std::ios::binary);
    if (!out) return false;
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
