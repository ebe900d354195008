#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/analytics/analytics_sink.h"

namespace engine {

// The default sink: appends one JSON line per event (EventToJsonLine) to "<folder>/analytics.jsonl", making the
// folder when missing. Each line is written whole and flushed before Write returns; one written after a line cut
// short starts on a line of its own.
class JsonLinesSink final : public AnalyticsSink {
public:
    static constexpr const char* kFileName = "analytics.jsonl";

    explicit JsonLinesSink(const std::filesystem::path& folder) : path_(folder / kFileName) {}

    bool Write(const AnalyticsEvent& event) override;
    std::string Describe() const override { return path_.string(); }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The events of an analytics file, oldest first. Lines that are no event (a line cut short when the process was
// killed) are skipped and counted in `skipped`; a missing file reads as no events.
std::vector<AnalyticsEvent> ReadAnalyticsLog(const std::filesystem::path& file, std::size_t* skipped = nullptr);

}  // namespace engine
