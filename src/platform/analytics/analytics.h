#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/analytics/analytics_config.h"
#include "platform/analytics/analytics_event.h"
#include "platform/analytics/analytics_sink.h"
#include "platform/core/engine_context.h"

namespace engine {

// The analytics service of one context: initialisation and progression events (start or complete, two names, an
// optional score). The app opens it on the data folder, where events go as JSON lines; one nobody opened keeps its
// events in memory only. Events sent before Initialize wait for it; events a sink cannot take are kept (up to
// kMaxPending) and offered again with the next event. Nothing here throws. Main thread only.
class Analytics final : public EngineService {
public:
    static constexpr std::size_t kMaxPending = 1000;
    static constexpr std::size_t kMaxKept = 1000;

    explicit Analytics(EngineContext& context) : context_(context) {}

    // Events go to "<dataFolder>/analytics.jsonl"; the service's keys are read (AnalyticsConfig::Load).
    void Open(const std::filesystem::path& dataFolder);
    // Another destination (a network service, a test's recorder).
    void SetSink(std::unique_ptr<AnalyticsSink> sink, AnalyticsConfig config = {});

    // Starts the service: one log line, an initialisation event, then the events that waited. Again: nothing.
    void Initialize();
    bool initialized() const { return initialized_; }

    void NewProgressionEvent(ProgressionStatus status, std::string_view progression01, std::string_view progression02);
    void NewProgressionEvent(ProgressionStatus status, std::string_view progression01, std::string_view progression02,
                             int score);

    // The last events delivered (at most kMaxKept), oldest first.
    const std::deque<AnalyticsEvent>& delivered() const { return delivered_; }
    // Events waiting for Initialize or for a sink that refused them.
    std::size_t pendingCount() const { return pending_.size(); }
    const AnalyticsConfig& config() const { return config_; }

    // The wall clock for the events' "utc" (tests fix it).
    void SetClock(std::function<std::string()> utcNow) { utcNow_ = std::move(utcNow); }

private:
    void SendProgression(ProgressionStatus status, std::string_view progression01, std::string_view progression02,
                         std::optional<int> score);
    // The event's times: real seconds since the context started and the wall clock.
    void Stamp(AnalyticsEvent& event) const;
    void Send(AnalyticsEvent event);
    void Flush();

    EngineContext& context_;
    std::unique_ptr<AnalyticsSink> sink_;
    AnalyticsConfig config_;
    bool initialized_ = false;
    bool failing_ = false;
    bool dropping_ = false;
    std::int64_t sequence_ = 0;
    std::deque<AnalyticsEvent> pending_;
    std::deque<AnalyticsEvent> delivered_;
    std::function<std::string()> utcNow_;
};

}  // namespace engine
