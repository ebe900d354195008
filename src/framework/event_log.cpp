/*
 * Builds one JSON object per event in a pending text buffer and writes the buffer out at the end
 * of the frame. Add opens the object with the common fields, the EventLine it returns appends
 * further fields straight into that buffer, and its destructor closes the line. Each line must
 * therefore be finished before the next Add or Flush.
 */
#include "framework/event_log.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>

#include "platform/core/debug.h"
#include "platform/core/frame_phase.h"

namespace {

void AppendNumber(std::string& out, double value, int decimals) {
    // JSON has no form for infinity or NaN, so they become null.
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    const double unit = std::pow(10.0, decimals);
    double rounded = std::round(value * unit) / unit;
    // Negative zero equals 0.0, so it is replaced by the positive one. With 3 decimals, -0.0004
    // rounds to -0.0 and is written as "0.000".
    if (rounded == 0.0) rounded = 0.0;  // no "-0.000"
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, rounded, std::chars_format::fixed, decimals);
    // A fixed-point value too long for the buffer, such as 1e300, ends up here.
    if (ec != std::errc()) {
        out += "null";
        return;
    }
    out.append(buffer, end);
}

void AppendString(std::string& out, std::string_view text) {
    out += '"';
    for (const char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char buffer[8];
                    std::snprintf(buffer, sizeof buffer, "\\u%04x", static_cast<unsigned>(c));
                    out += buffer;
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

}  // namespace

EventLine::~EventLine() {
    // The newline added here is what Flush later splits on; line breaks inside text values were
    // escaped.
    if (out_) *out_ += "}\n";
}

// The comma can come first without a check, because Add has already written "event" before any
// field.
void EventLine::Key(std::string_view key) {
    *out_ += ',';
    AppendString(*out_, key);
    *out_ += ':';
}

EventLine& EventLine::Int(std::string_view key, std::int64_t value) {
    if (!out_) return *this;
    Key(key);
    *out_ += std::to_string(value);
    return *this;
}

EventLine& EventLine::Number(std::string_view key, double value) {
    if (!out_) return *this;
    Key(key);
    AppendNumber(*out_, value, 3);
    return *this;
}

EventLine& EventLine::Bool(std::string_view key, bool value) {
    if (!out_) return *this;
    Key(key);
    *out_ += value ? "true" : "false";
    return *this;
}

EventLine& EventLine::Text(std::string_view key, std::string_view value) {
    if (!out_) return *this;
    Key(key);
    AppendString(*out_, value);
    return *this;
}

EventLog::EventLog(engine::EngineContext& context) : context_(context) {
    // Services outlive the frame loop's handlers, so the handler may hold this service.
    context.AddPhaseHandler(engine::FramePhase::EndOfFrame, [this] { Flush(); });
}

EventLog::~EventLog() {
    Flush();
    if (file_ && ownsFile_) std::fclose(file_);
}

bool EventLog::OpenFile(const std::string& path, std::string& error) {
    // The new file is opened before the old one is closed, so a failure leaves the current output
    // in place. Binary mode keeps "\n" as one byte on every platform.
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = "cannot write the event log '" + path + "': " + std::strerror(errno);
        return false;
    }
    if (file_ && ownsFile_) std::fclose(file_);
    file_ = file;
    ownsFile_ = true;
    return true;
}

void EventLog::OpenStandardOutput() {
    if (file_ && ownsFile_) std::fclose(file_);
    file_ = stdout;
    // Keeps the destructor and a later open from closing stdout.
    ownsFile_ = false;
}

void EventLog::KeepInMemory() { inMemory_ = true; }

EventLine EventLog::Add(std::string_view event) {
    // A null buffer turns every field call and the destructor into a no-op.
    if (!enabled()) return EventLine(nullptr);
    const engine::Time& time = context_.time();
    pending_ += "{\"frame\":";
    // A frame count of 0 or 1 gives frame 0, and 2 gives frame 1.
    pending_ += std::to_string(std::max<std::int64_t>(0, time.frameCount() - 1));
    pending_ += ",\"t\":";
    AppendNumber(pending_, time.timeAsDouble(), 3);
    pending_ += ",\"rt\":";
    AppendNumber(pending_, time.unscaledTimeAsDouble(), 3);
    pending_ += ",\"event\":";
    AppendString(pending_, event);
    return EventLine(&pending_);
}

void EventLog::Flush() {
    if (pending_.empty()) return;
    if (inMemory_) {
        std::size_t start = 0;
        // For "a\nb\n" the ends found are 1 and 3, which stores "a" and "b".
        for (std::size_t end; (end = pending_.find('\n', start)) != std::string::npos; start = end + 1)
            lines_.emplace_back(pending_, start, end - start);
    }
    if (file_ && !failed_) {
        // Flushing right after the write hands the frame's lines to the system, so they do not
        // wait in the stdio buffer.
        if (std::fwrite(pending_.data(), 1, pending_.size(), file_) != pending_.size() || std::fflush(file_) != 0) {
            failed_ = true;  // said once; the game plays on without its log
            engine::Debug::LogError("EventLog: the event log could not be written; no more events are written");
        }
    }
    // Also cleared after a failed write, so the buffer does not grow for the rest of the run.
    pending_.clear();
}
