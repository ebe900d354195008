/*
 * Stamps analytics events and passes them through a waiting queue to the sink. Sending an event
 * queues it, and once the service is initialised each send also tries to empty the queue from the
 * front. Delivered events move to a second bounded queue, while a refused one stays in front and
 * holds back those behind it, which keeps the order.
 */
#include "platform/analytics/analytics.h"

#include <chrono>
#include <ctime>

#include "platform/analytics/json_lines_sink.h"
#include "platform/core/debug.h"

namespace engine {

namespace {

std::string UtcNow() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
    return text;
}

}  // namespace

void Analytics::Open(const std::filesystem::path& dataFolder) {
    SetSink(std::make_unique<JsonLinesSink>(dataFolder), AnalyticsConfig::Load(dataFolder));
}

void Analytics::SetSink(std::unique_ptr<AnalyticsSink> sink, AnalyticsConfig config) {
    sink_ = std::move(sink);
    config_ = std::move(config);
    // A new sink starts with a clean state, so its first refusal is logged even if the previous
    // sink was already failing.
    failing_ = false;
    if (initialized_) Flush();
}

void Analytics::Initialize() {
    if (initialized_) return;
    initialized_ = true;
    std::string line = "analytics: initialised; events go to ";
    line += sink_ ? sink_->Describe() : "memory only (no data folder)";
    if (!config_.gameKey.empty()) line += "; a game key is set";
    Debug::Log(line);
    AnalyticsEvent event;
    event.kind = AnalyticsEvent::Kind::Initialize;
    // Stamped now but delivered first, so the events that waited can follow it with earlier times.
    Stamp(event);
    // The initialisation comes before the events that waited for it.
    pending_.push_front(std::move(event));
    Flush();
}

void Analytics::NewProgressionEvent(ProgressionStatus status, std::string_view progression01,
                                    std::string_view progression02) {
    SendProgression(status, progression01, progression02, std::nullopt);
}

void Analytics::NewProgressionEvent(ProgressionStatus status, std::string_view progression01,
                                    std::string_view progression02, int score) {
    SendProgression(status, progression01, progression02, score);
}

void Analytics::SendProgression(ProgressionStatus status, std::string_view progression01,
                                std::string_view progression02, std::optional<int> score) {
    AnalyticsEvent event;
    event.status = status;
    event.progression01 = progression01;
    event.progression02 = progression02;
    event.score = score;
    Send(std::move(event));
}

void Analytics::Stamp(AnalyticsEvent& event) const {
    event.time = context_.time().realtimeSinceStartup();
    event.utc = utcNow_ ? utcNow_() : UtcNow();
}

void Analytics::Send(AnalyticsEvent event) {
    // Times are taken when the event is sent, so a long wait in the queue does not change them.
    Stamp(event);
    // With 1000 events waiting, the next one pushes out the oldest. The flag limits the warning to
    // one until a delivery succeeds.
    if (pending_.size() >= kMaxPending) {
        if (!dropping_) Debug::LogWarning("analytics: too many undelivered events; the oldest are dropped");
        dropping_ = true;
        pending_.pop_front();
    }
    pending_.push_back(std::move(event));
    if (initialized_) Flush();
}

void Analytics::Flush() {
    while (!pending_.empty()) {
        // Numbered as delivered, so the numbers run in the order of the file.
        AnalyticsEvent& event = pending_.front();
        // The counter itself advances only after a successful write: with sequence_ at 4, a
        // refused event is offered as 5 and is 5 again on the next try.
        event.sequence = sequence_ + 1;
        // Without a sink this test is skipped and the event counts as delivered, so a sink set
        // later does not receive it.
        if (sink_ && !sink_->Write(event)) {
            if (!failing_)
                Debug::LogWarning("analytics: cannot write to " + sink_->Describe() +
                                  "; events are kept and written later");
            failing_ = true;
            // Stopping here leaves the event in front; the next send or a new sink tries it again.
            return;
        }
        if (failing_) Debug::Log("analytics: writing to " + sink_->Describe() + " works again");
        failing_ = false;
        dropping_ = false;
        ++sequence_;
        if (delivered_.size() >= kMaxKept) delivered_.pop_front();
        // The reference event points at this front element, so it must not be used after the move
        // and pop.
        delivered_.push_back(std::move(pending_.front()));
        pending_.pop_front();
    }
}

}  // namespace engine
