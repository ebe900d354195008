#pragma once

#include <string>

#include "platform/analytics/analytics_event.h"

namespace engine {

// Where the analytics service delivers its events (a file, a network service, memory for tests).
class AnalyticsSink {
public:
    virtual ~AnalyticsSink() = default;
    // Answers false when the event could not be delivered now; the service keeps it and offers it again later.
    virtual bool Write(const AnalyticsEvent& event) = 0;
    // Where events go, for the log ("/home/me/.local/share/Dartblink/analytics.jsonl").
    virtual std::string Describe() const = 0;
};

}  // namespace engine
