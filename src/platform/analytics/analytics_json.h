#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/analytics/analytics_event.h"

namespace engine {

// One event as one line of JSON, without the line break:
// {"seq":2,"event":"progression","status":"complete","progression01":"Tutorial","progression02":"None","score":200,
//  "time":12.5,"utc":"2026-01-31T12:00:00Z"}; an initialisation reads {"seq":1,"event":"initialize",...}.
std::string EventToJsonLine(const AnalyticsEvent& event);
// The event of one such line; nothing for a line that is not one.
std::optional<AnalyticsEvent> EventFromJsonLine(std::string_view line);

}  // namespace engine
