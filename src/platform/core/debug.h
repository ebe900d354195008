#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string text;
};

// Receives every log line while it is installed.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(LogLevel level, std::string_view text) = 0;
};

// The debug log. Lines go to the installed sinks, newest first; with none installed they go to stderr.
// Main thread only.
class Debug {
public:
    static void Log(std::string_view text) { Write(LogLevel::Info, text); }
    static void LogWarning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void LogError(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    static void AddSink(LogSink* sink);
    static void RemoveSink(LogSink* sink);

    // Switches the info and warning lines off or on (on at start). Errors always pass.
    static void SetLogEnabled(bool on) { logEnabled_ = on; }
    static bool logEnabled() { return logEnabled_; }

private:
    static inline bool logEnabled_ = true;
    static std::vector<LogSink*>& Sinks();
};

// Keeps every line logged during its lifetime (for tests that compare exact log lines).
// While one is installed, lines do not reach stderr unless `echo` is set.
class LogCapture final : public LogSink {
public:
    explicit LogCapture(bool echo = false);
    ~LogCapture() override;
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    void Write(LogLevel level, std::string_view text) override;

    const std::vector<LogEntry>& Entries() const { return entries_; }
    std::vector<std::string> Lines() const;
    std::vector<std::string> Lines(LogLevel level) const;
    bool Contains(std::string_view fragment) const;
    void Clear() { entries_.clear(); }

private:
    std::vector<LogEntry> entries_;
    bool echo_;
};

}  // namespace engine
