#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/engine_context.h"

class EventLog;

// One event being written: fields are added in order, and the line is closed when the builder goes away.
// Used as a temporary: EventLog::Of(context).Add("money").Int("total", 85).Int("delta", 5);
// On a log that writes nowhere every call does nothing.
class EventLine {
public:
    EventLine(const EventLine&) = delete;
    EventLine& operator=(const EventLine&) = delete;
    ~EventLine();

    EventLine& Int(std::string_view key, std::int64_t value);
    // A number with 3 decimals (positions in metres).
    EventLine& Number(std::string_view key, double value);
    EventLine& Bool(std::string_view key, bool value);
    EventLine& Text(std::string_view key, std::string_view value);

private:
    friend class EventLog;
    explicit EventLine(std::string* out) : out_(out) {}
    void Key(std::string_view key);

    std::string* out_;  // the log's pending text, or null when the log is off
};

// The game's event log: JSON Lines, one object per event in the order they happened, each with "frame" (from
// 0; what happens while the scene is built counts as frame 0), "t" (scaled game time), "rt" (real time since
// start, unscaled) and "event", then the event's own fields. Lines are written at the end of each frame (and
// the file flushed), so a run that is killed keeps every frame it finished; Flush writes what is pending.
// Off until it is opened; headless runs give the same bytes for the same options, seed and input.
class EventLog final : public engine::EngineService {
public:
    explicit EventLog(engine::EngineContext& context);
    ~EventLog() override;

    static EventLog& Of(engine::EngineContext& context) { return context.Service<EventLog>(); }

    // Writes to a new file at `path` (replacing one there). False, with the reason, when it cannot be made.
    bool OpenFile(const std::string& path, std::string& error);
    void OpenStandardOutput();
    // Keeps the lines in memory, for tests (lines()).
    void KeepInMemory();
    bool enabled() const { return file_ != nullptr || inMemory_; }

    // Starts an event of this name at the current frame and time.
    EventLine Add(std::string_view event);

    // Writes the pending lines now and flushes the file.
    void Flush();

    // The lines written so far (each without its newline), when kept in memory.
    const std::vector<std::string>& lines() const { return lines_; }

private:
    engine::EngineContext& context_;
    std::FILE* file_ = nullptr;
    bool ownsFile_ = false;
    bool inMemory_ = false;
    bool failed_ = false;
    std::string pending_;
    std::vector<std::string> lines_;
};
