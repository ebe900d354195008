#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/input/input_event.h"

namespace engine {

class EngineContext;

// Writes what a context's Input applies as an input script that replays the run headless (format:
// input_script.h): each frame's real time, the screen whenever it changes, and every event in the order the
// Input phase applied it, whoever queued it (the window, a script, a bot). The script streams to its file, one
// frame at a time, flushed at the end of each frame, and is completed by Close (or when the recorder goes).
class InputRecorder : public std::enable_shared_from_this<InputRecorder> {
public:
    // What the script says of the run, so that a replay needs no options repeated.
    struct RunInfo {
        std::uint64_t seed = 0;
        int level = 0;  // the first level played; 0 writes none
    };

    // Creates (or empties) the file; null, with `error` in one line, when it cannot be written.
    static std::shared_ptr<InputRecorder> Open(const std::string& path, std::string& error);
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    // Writes the script's head and records the context's Input from its next frame on.
    void Attach(EngineContext& context, const RunInfo& info);
    // The real seconds of the frame about to run, as the loop hands them to Frame; called before each frame.
    // Without it a frame's time is read back from the context's clock (a float, so less exact).
    void SetFrameTime(double seconds) {
        frameTime_ = seconds;
        hasFrameTime_ = true;
    }
    // Ends the script and closes the file; false, with `error` in one line, when something was not written.
    // Later frames are not recorded.
    bool Close(std::string& error);

    std::int64_t framesRecorded() const { return frames_; }

private:
    InputRecorder(std::string path, std::FILE* file);

    // One frame's Input phase (the Input's observer).
    void Record(EngineContext& context, std::int64_t frame, const std::vector<InputEvent>& events, bool released);
    void WriteHead(const RunInfo* info);
    void AppendEvent(std::int64_t frame, const InputEvent& e);
    // Starts the next item of the list with the frame it belongs to.
    void BeginItem(std::int64_t frame);
    // Writes `line_` out; on failure stops recording with one log line.
    void Write();
    void Fail(const std::string& what);

    std::string path_;
    std::FILE* file_ = nullptr;
    std::string line_;  // one frame's text, reused (no allocation once warm)
    std::string failure_;
    double frameTime_ = 0.0;
    bool hasFrameTime_ = false;
    bool headWritten_ = false;
    bool firstItem_ = true;
    int screenWidth_ = 0;
    int screenHeight_ = 0;
    float pixelScale_ = 0.0f;
    std::int64_t frames_ = 0;
    std::int64_t events_ = 0;
};

}  // namespace engine
