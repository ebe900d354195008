#include "platform/core/debug.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace engine {

namespace {

const char* LevelTag(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

// Lines may come from a loading thread as well as the frames' one: one line, and one change of the sinks, at a time.
// Recursive: a sink may log, or remove itself, while it writes.
std::recursive_mutex& WriteLock() {
    static std::recursive_mutex lock;
    return lock;
}

void WriteStderr(LogLevel level, std::string_view text) {
    std::fprintf(stderr, "[%s] %.*s\n", LevelTag(level), static_cast<int>(text.size()), text.data());
}

}  // namespace

std::vector<LogSink*>& Debug::Sinks() {
    static std::vector<LogSink*> sinks;
    return sinks;
}

void Debug::Write(LogLevel level, std::string_view text) {
    if (!logEnabled_ && level != LogLevel::Error) return;
    const std::lock_guard<std::recursive_mutex> hold(WriteLock());
    auto& sinks = Sinks();
    if (sinks.empty()) {
        WriteStderr(level, text);
        return;
    }
    // A sink may remove itself while writing; walk a copy.
    const std::vector<LogSink*> current = sinks;
    for (auto it = current.rbegin(); it != current.rend(); ++it) (*it)->Write(level, text);
}

void Debug::AddSink(LogSink* sink) {
    const std::lock_guard<std::recursive_mutex> hold(WriteLock());
    Sinks().push_back(sink);
}

void Debug::RemoveSink(LogSink* sink) {
    const std::lock_guard<std::recursive_mutex> hold(WriteLock());
    auto& sinks = Sinks();
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
}

LogCapture::LogCapture(bool echo) : echo_(echo) { Debug::AddSink(this); }

LogCapture::~LogCapture() { Debug::RemoveSink(this); }

void LogCapture::Write(LogLevel level, std::string_view text) {
    entries_.push_back({level, std::string(text)});
    if (echo_) WriteStderr(level, text);
}

std::vector<std::string> LogCapture::Lines() const {
    std::vector<std::string> lines;
    for (const auto& e : entries_) lines.push_back(e.text);
    return lines;
}

std::vector<std::string> LogCapture::Lines(LogLevel level) const {
    std::vector<std::string> lines;
    for (const auto& e : entries_)
        if (e.level == level) lines.push_back(e.text);
    return lines;
}

bool LogCapture::Contains(std::string_view fragment) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const LogEntry& e) { return e.text.find(fragment) != std::string::npos; });
}

}  // namespace engine
