/*
 * Streams a run's input to a file as JSON text that the script reader can replay. Open creates the
 * recorder, Attach writes the head and registers it as the Input's observer, and from then on
 * Record builds one frame's items in `line_` and Write sends them to disk. `file_` carries the
 * state between the methods: it turns null when the recording ends, by Close or by Fail, and
 * Record, Write and Attach do nothing from then on. Close adds the closing brackets, so the text
 * is complete JSON only after it has run.
 */
#include "platform/input/input_recorder.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/core/debug.h"
#include "platform/core/engine_context.h"
#include "platform/core/screen.h"
#include "platform/input/input.h"
#include "platform/input/input_script.h"
#include "platform/input/key_code.h"

namespace engine {

namespace {

// The shortest text that reads back as the same number (JSON has no NaN or infinity: those are written as 0).
template <typename Number>
void AppendNumber(std::string& out, Number value) {
    // The check comes first because to_chars would write "nan" or "inf", which a JSON parser
    // refuses.
    if (!std::isfinite(value)) value = 0;
    char text[32];
    // The number keeps its own type: a float 0.1 is written as 0.1, while the same value widened
    // to double would need 0.10000000149011612. to_chars adds no terminator, so `end` marks where
    // the text stops.
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    out.append(text, ec == std::errc() ? end : text);
}

void AppendWhole(std::string& out, std::int64_t value) {
    // The longest 64-bit value, -9223372036854775808, takes 20 characters, so the buffer cannot
    // run out.
    char text[24];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    out.append(text, ec == std::errc() ? end : text);
}

void AppendPoint(std::string& out, Vector2 p) {
    out += '[';
    AppendNumber(out, p.x);
    out += ',';
    AppendNumber(out, p.y);
    out += ']';
}

}  // namespace

std::shared_ptr<InputRecorder> InputRecorder::Open(const std::string& path, std::string& error) {
    std::error_code ec;
    // The overload with an error code does not throw; a path that does not exist yet simply counts
    // as no folder and goes on to fopen.
    if (std::filesystem::is_directory(path, ec)) {
        error = "cannot write the input recording '" + path + "': it is a folder";
        return nullptr;
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = "cannot write the input recording '" + path + "' (" + std::strerror(errno) + ")";
        return nullptr;
    }
    // The constructor is private, so make_shared cannot reach it. The object must be owned by a
    // shared_ptr because Attach calls weak_from_this.
    return std::shared_ptr<InputRecorder>(new InputRecorder(path, file));
}

InputRecorder::InputRecorder(std::string path, std::FILE* file) : path_(std::move(path)), file_(file) {
    line_.reserve(4096);
}

InputRecorder::~InputRecorder() {
    std::string error;
    // A destructor has no caller to hand the error to, so it is logged. After Fail `file_` is
    // already null, which keeps the same failure from being logged twice.
    if (file_ && !Close(error)) Debug::LogError("InputRecorder: " + error);
}

void InputRecorder::WriteHead(const RunInfo* info) {
    line_ = "{";
    if (info) {
        line_ += "\"seed\":";
        // The seed is unsigned: AppendWhole takes a signed number and would write seeds above
        // 9223372036854775807 as negative.
        line_ += std::to_string(info->seed);
        if (info->level > 0) {
            line_ += ",\"level\":";
            AppendWhole(line_, info->level);
        }
        line_ += ',';
    }
    line_ += "\"events\":[\n";
    // Set before Write, because a failed write reaches Close through Fail, and Close would
    // otherwise write the head a second time.
    headWritten_ = true;
    Write();
}

void InputRecorder::Attach(EngineContext& context, const RunInfo& info) {
    // A recorder writes one head, so a second Attach changes nothing. The context is captured by
    // reference below and must outlive the observer's calls.
    if (!file_ || headWritten_) return;
    WriteHead(&info);
    // The observer holds the recorder weakly: a recorder that is gone records nothing.
    std::weak_ptr<InputRecorder> self = weak_from_this();
    context.Service<Input>().SetObserver(
        [self, &context](std::int64_t frame, const std::vector<InputEvent>& events, bool released) {
            if (auto recorder = self.lock()) recorder->Record(context, frame, events, released);
        });
}

void InputRecorder::BeginItem(std::int64_t frame) {
    // The comma goes before an item, not after it, so the list can be closed after any frame
    // without a trailing comma. The object stays open: the caller adds its fields and the closing
    // brace.
    if (!firstItem_) line_ += ",\n";
    firstItem_ = false;
    line_ += "{\"frame\":";
    AppendWhole(line_, frame);
    line_ += ',';
}

void InputRecorder::Record(EngineContext& context, std::int64_t frame, const std::vector<InputEvent>& events,
                           bool released) {
    if (!file_) return;
    // A replay refuses a script past a day of frames or events: the recording ends there, the script whole.
    if (frame > InputScript::kMaxFrame ||
        events_ + static_cast<std::int64_t>(events.size()) > InputScript::kMaxEvents) {
        Fail("the recording has reached the longest script a replay reads (a day of frames at 60 Hz)");
        return;
    }
    line_.clear();
    BeginItem(frame);
    line_ += "\"dt\":";
    AppendNumber(line_, hasFrameTime_ ? frameTime_ : static_cast<double>(context.time().unscaledDeltaTime()));
    line_ += '}';
    // A time given by SetFrameTime counts for one frame only; the next needs its own or falls back
    // to the clock.
    hasFrameTime_ = false;
    const Screen& screen = context.Service<Screen>();
    // The remembered size starts at 0 by 0, so the first recorded frame writes the screen, for
    // example {"frame":1,"screen":[1080,1920,2]}.
    if (screen.width() != screenWidth_ || screen.height() != screenHeight_ || screen.pixelScale() != pixelScale_) {
        screenWidth_ = screen.width();
        screenHeight_ = screen.height();
        pixelScale_ = screen.pixelScale();
        BeginItem(frame);
        line_ += "\"screen\":[";
        AppendWhole(line_, screenWidth_);
        line_ += ',';
        AppendWhole(line_, screenHeight_);
        line_ += ',';
        AppendNumber(line_, pixelScale_);
        line_ += "]}";
    }
    // Written ahead of the events, since items of one frame are replayed in list order and the
    // drop must not take this frame's events with it.
    if (released) {
        BeginItem(frame);
        line_ += "\"release\":true}";
    }
    for (const InputEvent& e : events) AppendEvent(frame, e);
    events_ += static_cast<std::int64_t>(events.size());
    ++frames_;
    Write();
}

void InputRecorder::AppendEvent(std::int64_t frame, const InputEvent& e) {
    using Type = InputEvent::Type;
    const bool key = e.type == Type::KeyDown || e.type == Type::KeyUp;
    // Leaving before BeginItem keeps a skipped key from opening an item that is never closed.
    if (key && KeyCodeName(e.key).empty()) return;  // a key the game does not know does nothing when applied
    BeginItem(frame);
    switch (e.type) {
        case Type::PointerDown:
        case Type::PointerMove:
        case Type::PointerUp:
            line_ += e.type == Type::PointerDown ? "\"down\":" : e.type == Type::PointerMove ? "\"move\":" : "\"up\":";
            AppendPoint(line_, e.position);
            // The reader takes a missing "finger" as -1, the mouse, so only touches name theirs.
            if (e.finger != InputEvent::kMouse) {
                line_ += ",\"finger\":";
                AppendWhole(line_, e.finger);
            }
            // The reader refuses "canceled" on anything but an "up".
            if (e.type == Type::PointerUp && e.canceled) line_ += ",\"canceled\":true";
            break;
        case Type::MiddleDown:
            line_ += "\"middle\":\"down\"";
            break;
        case Type::MiddleUp:
            line_ += "\"middle\":\"up\"";
            break;
        case Type::KeyDown:
        case Type::KeyUp:
            line_ += e.type == Type::KeyDown ? "\"keyDown\":\"" : "\"keyUp\":\"";
            line_ += KeyCodeName(e.key);
            line_ += '"';
            break;
    }
    line_ += '}';
}

void InputRecorder::Write() {
    if (!file_) return;
    // The flush hands each frame to the system at once, so a run that ends abruptly keeps the
    // frames before it.
    if (std::fwrite(line_.data(), 1, line_.size(), file_) != line_.size() || std::fflush(file_) != 0)
        Fail(std::string("cannot write '") + path_ + "' (" + std::strerror(errno) + ")");
}

void InputRecorder::Fail(const std::string& what) {
    // The first failure is the one reported. `failure_` is set before Close runs, so Close returns
    // this text and keeps it even if the tail cannot be written either.
    if (!failure_.empty()) return;
    failure_ = what + "; the recording ends at frame " + std::to_string(frames_);
    Debug::LogError("InputRecorder: " + failure_);
    // What was written stays a whole script.
    std::string error;
    Close(error);
}

bool InputRecorder::Close(std::string& error) {
    // A repeated call gives the same answer as the first: true after a clean end, or false with
    // the stored failure.
    if (!file_) {
        error = failure_;
        return failure_.empty();
    }
    if (!headWritten_) WriteHead(nullptr);  // never attached: an empty script
    std::FILE* file = file_;
    // Writing the head may have failed, and Fail has then closed the file through a nested Close;
    // this call only reports the result.
    if (!file) return Close(error);
    file_ = nullptr;
    const char tail[] = "\n]}\n";
    bool ok = std::fwrite(tail, 1, sizeof tail - 1, file) == sizeof tail - 1;
    // `&& ok` stands last so that the flush and the fclose run even when an earlier step failed;
    // otherwise the file would stay open.
    ok = std::fflush(file) == 0 && ok;
    ok = std::fclose(file) == 0 && ok;
    if (!ok && failure_.empty()) failure_ = "cannot finish '" + path_ + "' (" + std::strerror(errno) + ")";
    error = failure_;
    return failure_.empty();
}

}  // namespace engine
