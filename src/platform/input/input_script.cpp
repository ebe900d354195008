#include "platform/input/input_script.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/input/input.h"
#include "platform/input/input_script_playback.h"

namespace engine {

namespace {

using nlohmann::json;
using Entry = InputScript::Entry;

struct ScriptError {
    std::string what;
};

Vector2 ReadPoint(const json& value, const std::string& where) {
    const auto coordinate = [](const json& v) {
        return v.is_number() && std::abs(v.get<double>()) <= std::numeric_limits<float>::max();
    };
    if (!value.is_array() || value.size() != 2 || !coordinate(value[0]) || !coordinate(value[1]))
        throw ScriptError{where + " needs [x, y] in pixels"};
    return {value[0].get<float>(), value[1].get<float>()};
}

// A whole number from `min` to `max`; the message names the field and the range, and `why` says what bounds it.
std::int64_t ReadWhole(const json& object, const char* key, const std::string& where, std::int64_t min,
                       std::int64_t max, const std::string& why = {}) {
    if (!object.contains(key)) throw ScriptError{where + " needs \"" + key + "\""};
    const json& v = object[key];
    // A number past the range of a 64-bit integer is read as unsigned; it is out of range all the same.
    const bool inRange = v.is_number_integer() &&
                         !(v.is_number_unsigned() && v.get<std::uint64_t>() > static_cast<std::uint64_t>(max)) &&
                         v.get<std::int64_t>() >= min && v.get<std::int64_t>() <= max;
    if (!inRange)
        throw ScriptError{where + ": \"" + key + "\" must be a whole number from " + std::to_string(min) + " to " +
                          std::to_string(max) + (why.empty() ? "" : " (" + why + ")")};
    return v.get<std::int64_t>();
}

const std::string kDayOfFrames = "a script spans at most a day of frames at 60 Hz";

// One event of the script as an entry.
Entry ReadEntry(const json& e, std::int32_t order) {
    const std::string where = "event " + std::to_string(order + 1);
    if (!e.is_object()) throw ScriptError{where + " is not an object"};
    Entry entry;
    entry.order = order;
    entry.frame = static_cast<std::int32_t>(ReadWhole(e, "frame", where, 1, InputScript::kMaxFrame, kDayOfFrames));
    if (e.contains("finger"))
        entry.finger = static_cast<std::int32_t>(
            ReadWhole(e, "finger", where, -1, InputScript::kMaxFinger, "-1 is the mouse, 0 and up are fingers"));
    // A tap or a key is released in the next frame, which must still be within the script's span.
    const auto releasedNextFrame = [&](Entry::Kind kind) {
        if (entry.frame >= InputScript::kMaxFrame)
            throw ScriptError{where + ": \"frame\" must be at most " + std::to_string(InputScript::kMaxFrame - 1) +
                              " so that the release falls within the script (" + kDayOfFrames + ")"};
        entry.kind = kind;
        entry.length = 1;
    };
    if (e.contains("tap")) {
        entry.from = ReadPoint(e["tap"], where + " \"tap\"");
        releasedNextFrame(Entry::Kind::Tap);
    } else if (e.contains("down")) {
        entry.kind = Entry::Kind::Down;
        entry.from = ReadPoint(e["down"], where + " \"down\"");
    } else if (e.contains("move")) {
        entry.kind = Entry::Kind::Move;
        entry.from = ReadPoint(e["move"], where + " \"move\"");
    } else if (e.contains("up")) {
        entry.kind = Entry::Kind::Up;
        entry.from = ReadPoint(e["up"], where + " \"up\"");
    } else if (e.contains("drag")) {
        const json& d = e["drag"];
        if (!d.is_object()) throw ScriptError{where + " \"drag\" needs from, to and frames"};
        entry.kind = Entry::Kind::Drag;
        entry.from = ReadPoint(d.value("from", json()), where + " \"drag\" \"from\"");
        entry.to = ReadPoint(d.value("to", json()), where + " \"drag\" \"to\"");
        if (entry.frame >= InputScript::kMaxFrame)
            throw ScriptError{where + ": \"frame\" of a drag must be at most " +
                              std::to_string(InputScript::kMaxFrame - 1) + " (" + kDayOfFrames + ")"};
        entry.length = static_cast<std::int32_t>(
            ReadWhole(d, "frames", where + " \"drag\"", 1, InputScript::kMaxFrame - entry.frame,
                      "the drag must end by frame " + std::to_string(InputScript::kMaxFrame) + "; " + kDayOfFrames));
    } else if (e.contains("key")) {
        if (!e["key"].is_string()) throw ScriptError{where + " \"key\" needs a key name"};
        const std::string name = e["key"].get<std::string>();
        entry.key = KeyCodeFromName(name);
        if (entry.key == KeyCode::None) throw ScriptError{where + ": unknown key \"" + name + "\""};
        releasedNextFrame(Entry::Kind::Key);
    } else {
        throw ScriptError{where + " has none of tap, down, move, up, drag, key"};
    }
    return entry;
}

// Reads the entries while the text is parsed: each event of the "events" list is turned into an entry and
// dropped from the parsed document as soon as it is complete, so a long script is never held as JSON.
class EntryReader {
public:
    bool operator()(int depth, json::parse_event_t event, json& parsed) {
        using Event = json::parse_event_t;
        // The root is at depth 0, the "events" list at 1 and its events at 2.
        if (event == Event::key && depth == 1) {
            eventsKey_ = parsed.get<std::string>() == "events";
        } else if (eventsKey_ && depth == 1 && (event == Event::array_start || event == Event::array_end)) {
            if (event == Event::array_start && sawEvents_)
                throw ScriptError{"the script has more than one \"events\" list"};
            sawEvents_ = true;
            inList_ = event == Event::array_start;
        } else if (inList_ && depth == 2) {
            if (event == Event::object_start || event == Event::array_start || event == Event::value) {
                if (static_cast<std::int64_t>(entries_.size()) >= InputScript::kMaxEvents)
                    throw ScriptError{"the script holds more than " + std::to_string(InputScript::kMaxEvents) +
                                      " events"};
                // A value that is not an object is reported before anything inside it is read.
                if (event != Event::object_start) ReadEntry(json(), static_cast<std::int32_t>(entries_.size()));
            } else if (event == Event::object_end) {
                entries_.push_back(ReadEntry(parsed, static_cast<std::int32_t>(entries_.size())));
                return false;
            }
        }
        return true;
    }

    // The entries read, once the whole text has been parsed into `root`.
    InputScript::Entries Finish(const json& root) {
        if (!root.is_object() || !sawEvents_) throw ScriptError{"the script needs an \"events\" list"};
        return std::move(entries_);
    }

private:
    InputScript::Entries entries_;
    bool eventsKey_ = false;  // the member of the root being read is "events"
    bool inList_ = false;     // within the "events" list
    bool sawEvents_ = false;
};

template <typename Source>
std::optional<InputScript::Entries> ReadEntries(Source&& source, std::string& error) {
    try {
        EntryReader reader;
        const json root = json::parse(std::forward<Source>(source), std::ref(reader));
        return reader.Finish(root);
    } catch (const ScriptError& e) {
        error = e.what;
    } catch (const json::exception& e) {
        error = std::string("not valid JSON: ") + e.what();
    }
    return std::nullopt;
}

}  // namespace

InputScript::InputScript(Entries entries) {
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return a.frame != b.frame ? a.frame < b.frame : a.order < b.order;
    });
    for (const Entry& e : entries) lastFrame_ = std::max<std::int64_t>(lastFrame_, e.frame + e.length);
    entries_ = std::make_shared<const Entries>(std::move(entries));
}

std::optional<InputScript> InputScript::Parse(std::string_view text, std::string& error) {
    auto entries = ReadEntries(text, error);
    if (!entries) return std::nullopt;
    return InputScript(std::move(*entries));
}

std::optional<InputScript> InputScript::Load(const std::string& path, std::string& error) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        error = "cannot read the input script '" + path + "': it is a folder";
        return std::nullopt;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot read the input script '" + path + "' (" + std::strerror(errno) + ")";
        return std::nullopt;
    }
    auto entries = ReadEntries(file, error);
    if (!entries) {
        error = "input script '" + path + "': " + error;
        return std::nullopt;
    }
    return InputScript(std::move(*entries));
}

void InputScript::Install(Input& input) const {
    auto playback = std::make_shared<InputScriptPlayback>(entries_);
    input.SetFeeder([playback](std::int64_t frame, Input& in) {
        playback->Play(frame, [&in](std::int64_t, const InputEvent& event) { in.Queue(event); });
    });
}

}  // namespace engine
