/*
 * Turns events into single JSON lines and back. Writing puts in just the fields that the kind of
 * event uses; reading checks types and ranges before it converts, so a damaged line gives no event
 * instead of an exception. StatusName and ParseStatus hold the two status words for both
 * directions and must stay in step.
 */
#include "platform/analytics/analytics_json.h"

#include <limits>

#include <nlohmann/json.hpp>

namespace engine {

const char* StatusName(ProgressionStatus status) { return status == ProgressionStatus::Start ? "start" : "complete"; }

// On any other text `out` keeps its old value.
bool ParseStatus(const std::string& text, ProgressionStatus& out) {
    if (text == "start") {
        out = ProgressionStatus::Start;
    } else if (text == "complete") {
        out = ProgressionStatus::Complete;
    } else {
        return false;
    }
    return true;
}

std::string EventToJsonLine(const AnalyticsEvent& event) {
    // The ordered type writes keys in the order they are added; the plain json type would sort
    // them.
    nlohmann::ordered_json json;
    json["seq"] = event.sequence;
    if (event.kind == AnalyticsEvent::Kind::Initialize) {
        json["event"] = "initialize";
    } else {
        json["event"] = "progression";
        json["status"] = StatusName(event.status);
        json["progression01"] = event.progression01;
        json["progression02"] = event.progression02;
        // An unset score leaves the key out, which the reader turns back into an unset score.
        if (event.score) json["score"] = *event.score;
    }
    json["time"] = event.time;
    json["utc"] = event.utc;
    // Invalid UTF-8 in a name is replaced rather than failing the whole line.
    return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::optional<AnalyticsEvent> EventFromJsonLine(std::string_view line) {
    const nlohmann::json json = nlohmann::json::parse(line, nullptr, false);
    if (!json.is_object()) return std::nullopt;
    const auto text = [&](const char* key) -> const nlohmann::json* {
        const auto it = json.find(key);
        return it != json.end() && it->is_string() ? &*it : nullptr;
    };
    const auto* kind = text("event");
    const auto seq = json.find("seq");
    // Whole numbers past the range of their field (a score beyond an int) are no value of ours.
    const auto whole = [](const nlohmann::json& v, std::int64_t min, std::int64_t max) {
        // The unsigned test must come first: 9223372036854775808 read as a signed 64-bit number
        // would wrap to a negative one and pass both bounds. Fractions fail is_number_integer(),
        // so 12.0 is refused too.
        return v.is_number_integer() &&
               !(v.is_number_unsigned() && v.get<std::uint64_t>() > static_cast<std::uint64_t>(max)) &&
               v.get<std::int64_t>() >= min && v.get<std::int64_t>() <= max;
    };
    if (!kind || seq == json.end() ||
        !whole(*seq, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max()))
        return std::nullopt;
    AnalyticsEvent event;
    event.sequence = seq->get<std::int64_t>();
    // Time and utc are optional: when missing or of the wrong type they keep their defaults and
    // the event still counts.
    if (const auto t = json.find("time"); t != json.end() && t->is_number()) event.time = t->get<double>();
    if (const auto* utc = text("utc")) event.utc = utc->get<std::string>();
    if (kind->get<std::string>() == "initialize") {
        event.kind = AnalyticsEvent::Kind::Initialize;
        return event;
    }
    if (kind->get<std::string>() != "progression") return std::nullopt;
    const auto* status = text("status");
    const auto* p1 = text("progression01");
    const auto* p2 = text("progression02");
    if (!status || !p1 || !p2 || !ParseStatus(status->get<std::string>(), event.status)) return std::nullopt;
    event.kind = AnalyticsEvent::Kind::Progression;
    event.progression01 = p1->get<std::string>();
    event.progression02 = p2->get<std::string>();
    // A missing score is fine, but one that is present and not a whole number within int, null
    // included, rejects the whole line.
    if (const auto s = json.find("score"); s != json.end()) {
        if (!whole(*s, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())) return std::nullopt;
        event.score = s->get<int>();
    }
    return event;
}

}  // namespace engine
