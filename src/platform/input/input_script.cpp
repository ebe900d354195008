/*
 * Turns the JSON text of an input script into sorted entries and feeds them to an Input. Parse and
 * Load share ReadEntries, which hooks an EntryReader into the JSON parser; the reader passes each
 * finished item to ReadEntry or ReadFrameTime. A bad item throws a ScriptError, which ReadEntries
 * turns into an error text and an empty result, so no half-read script gets out. The constructor
 * sorts the entries, finds the last frame and makes entries and frame times constant, which lets
 * copies of the script and installed feeders share them.
 */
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

#include "platform/core/screen.h"
#include "platform/input/input.h"
#include "platform/input/input_script_playback.h"

namespace engine {

namespace {

using nlohmann::json;
using Entry = InputScript::Entry;

// Thrown by the readers below and caught in ReadEntries. It is no json::exception, so its message
// reaches the caller without the "not valid JSON" prefix.
struct ScriptError {
    std::string what;
};

Vector2 ReadPoint(const json& value, const std::string& where) {
    const auto coordinate = [](const json& v) {
        // The value is compared as a double first, because converting one beyond the float range
        // is undefined: 1e39 is refused here. Negative positions and positions outside the window
        // are accepted.
        return v.is_number() && std::abs(v.get<double>()) <= std::numeric_limits<float>::max();
    };
    if (!value.is_array() || value.size() != 2 || !coordinate(value[0]) || !coordinate(value[1]))
        throw ScriptError{where + " needs [x, y] in pixels"};
    return {value[0].get<float>(), value[1].get<float>()};
}

// A whole number from `min` to `max`; the message names the field and the range, and `why` says what bounds it.
std::int64_t ReadWhole(const json& object, const char* key, const std::string& where, std::int64_t min,
                       std::int64_t max, const std::string& why = {}) {
    // This must come first: operator[] on a const json object requires the key to exist.
    if (!object.contains(key)) throw ScriptError{where + " needs \"" + key + "\""};
    const json& v = object[key];
    // A number past the range of a 64-bit integer is read as unsigned; it is out of range all the same.
    const bool inRange = v.is_number_integer() &&
                         !(v.is_number_unsigned() && v.get<std::uint64_t>() > static_cast<std::uint64_t>(max)) &&
                         v.get<std::int64_t>() >= min && v.get<std::int64_t>() <= max;
    // A number written as 10.0 is held as floating point, so it is refused even though its value
    // is whole.
    if (!inRange)
        throw ScriptError{where + ": \"" + key + "\" must be a whole number from " + std::to_string(min) + " to " +
                          std::to_string(max) + (why.empty() ? "" : " (" + why + ")")};
    return v.get<std::int64_t>();
}

// Given as the reason in messages about frame limits: 24 * 60 * 60 seconds of 60 frames make
// `kMaxFrame` 5184000.
const std::string kDayOfFrames = "a script spans at most a day of frames at 60 Hz";

// The caller has already checked that `field` exists. KeyCode::None stands for an unknown name, so
// a script cannot ask for it.
KeyCode ReadKey(const json& e, const char* field, const std::string& where) {
    if (!e[field].is_string()) throw ScriptError{where + " \"" + field + "\" needs a key name"};
    const std::string name = e[field].get<std::string>();
    const KeyCode key = KeyCodeFromName(name);
    if (key == KeyCode::None) throw ScriptError{where + ": unknown key \"" + name + "\""};
    return key;
}

// [width, height] or [width, height, pixel scale]: whole pixels from 1 to 65536, a scale above 0.
void ReadScreen(const json& value, const std::string& where, Entry& entry) {
    const auto side = [](const json& v) {
        return v.is_number_integer() && v.get<std::int64_t>() >= 1 && v.get<std::int64_t>() <= 65536;
    };
    const bool scaled = value.is_array() && value.size() == 3;
    // The order of the tests matters: the value is known to be an array of two or three before any
    // element is indexed. A scale above 64 is refused too.
    const bool ok =
        value.is_array() && (value.size() == 2 || scaled) && side(value[0]) && side(value[1]) &&
        (!scaled || (value[2].is_number() && value[2].get<double>() > 0.0 && value[2].get<double>() <= 64.0));
    if (!ok)
        throw ScriptError{where + " needs [width, height] in whole pixels (1 to 65536), and may add a pixel scale"};
    // The entry has no fields of its own for a screen, so the size travels in `from` and the scale
    // in `to.x`. Whole numbers up to 65536 are exact in a float, so Install gets the same integers
    // back. [1080, 1920] gives from (1080, 1920) and scale 1.
    entry.from = {value[0].get<float>(), value[1].get<float>()};
    entry.to = {scaled ? value[2].get<float>() : 1.0f, 0.0f};
}

// One event of the script as an entry.
Entry ReadEntry(const json& e, std::int32_t order) {
    // `order` counts from 0 and messages from 1, so the item with order 0 is called "event 1".
    // Frame times take a number as well, which keeps the count equal to the place in the list.
    const std::string where = "event " + std::to_string(order + 1);
    if (!e.is_object()) throw ScriptError{where + " is not an object"};
    Entry entry;
    entry.order = order;
    // The range check makes the narrowing exact: 5184000 fits well within 32 bits.
    entry.frame = static_cast<std::int32_t>(ReadWhole(e, "frame", where, 1, InputScript::kMaxFrame, kDayOfFrames));
    if (e.contains("finger"))
        entry.finger = static_cast<std::int32_t>(
            ReadWhole(e, "finger", where, -1, InputScript::kMaxFinger, "-1 is the mouse, 0 and up are fingers"));
    // A tap or a key is released in the next frame, which must still be within the script's span.
    const auto releasedNextFrame = [&](Entry::Kind kind) {
        if (entry.frame >= InputScript::kMaxFrame)
            throw ScriptError{where + ": \"frame\" must be at most " + std::to_string(InputScript::kMaxFrame - 1) +
                              " so that the release falls within the script (" + kDayOfFrames + ")"};
        // The length puts the release one frame after the press: a tap at frame 10 ends at 11.
        entry.kind = kind;
        entry.length = 1;
    };
    // The first name found decides the kind, so an item with both "tap" and "down" is read as a
    // tap.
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
        // Checked before d.value is used below, which throws a JSON type error on anything but an
        // object.
        if (!d.is_object()) throw ScriptError{where + " \"drag\" needs from, to and frames"};
        entry.kind = Entry::Kind::Drag;
        // A missing point becomes a null value, which ReadPoint refuses with the same message as a
        // malformed one.
        entry.from = ReadPoint(d.value("from", json()), where + " \"drag\" \"from\"");
        entry.to = ReadPoint(d.value("to", json()), where + " \"drag\" \"to\"");
        // At the last frame the upper limit for "frames" would be 0, below its minimum of 1, and
        // the message would name an impossible range.
        if (entry.frame >= InputScript::kMaxFrame)
            throw ScriptError{where + ": \"frame\" of a drag must be at most " +
                              std::to_string(InputScript::kMaxFrame - 1) + " (" + kDayOfFrames + ")"};
        // The limit shrinks with the start: a drag from frame 60 may take up to 5183940 frames,
        // and one of 30 ends at frame 90.
        entry.length = static_cast<std::int32_t>(
            ReadWhole(d, "frames", where + " \"drag\"", 1, InputScript::kMaxFrame - entry.frame,
                      "the drag must end by frame " + std::to_string(InputScript::kMaxFrame) + "; " + kDayOfFrames));
    } else if (e.contains("key")) {
        entry.key = ReadKey(e, "key", where);
        releasedNextFrame(Entry::Kind::Key);
    } else if (e.contains("keyDown")) {
        entry.kind = Entry::Kind::KeyDown;
        entry.key = ReadKey(e, "keyDown", where);
    } else if (e.contains("keyUp")) {
        entry.kind = Entry::Kind::KeyUp;
        entry.key = ReadKey(e, "keyUp", where);
    } else if (e.contains("middle")) {
        const json& m = e["middle"];
        // A json value of another type compares unequal to both strings, so this also refuses
        // numbers and lists without a type check.
        if (m != "down" && m != "up") throw ScriptError{where + " \"middle\" needs \"down\" or \"up\""};
        entry.kind = m == "down" ? Entry::Kind::MiddleDown : Entry::Kind::MiddleUp;
    } else if (e.contains("release")) {
        if (e["release"] != true) throw ScriptError{where + " \"release\" needs true"};
        entry.kind = Entry::Kind::Release;
    } else if (e.contains("screen")) {
        entry.kind = Entry::Kind::Screen;
        ReadScreen(e["screen"], where + " \"screen\"", entry);
    } else {
        throw ScriptError{where + " has none of tap, down, move, up, drag, key, keyDown, keyUp, middle, release, " +
                          "screen, dt"};
    }
    // Tested after the chain above because it depends on the kind found there. An "up" may also
    // say false, which is the default.
    if (e.contains("canceled")) {
        if (entry.kind != Entry::Kind::Up || !e["canceled"].is_boolean())
            throw ScriptError{where + ": \"canceled\" is true or false, and only for an \"up\""};
        entry.canceled = e["canceled"].get<bool>();
    }
    return entry;
}

// A frame's own time: {"frame": n, "dt": seconds}.
void ReadFrameTime(const json& e, std::int32_t order, std::vector<double>& times) {
    const std::string where = "event " + std::to_string(order + 1);
    const auto frame = ReadWhole(e, "frame", where, 1, InputScript::kMaxFrame, kDayOfFrames);
    const json& dt = e["dt"];
    if (!dt.is_number() || !(dt.get<double>() >= 0.0 && dt.get<double>() <= 1.0))
        throw ScriptError{where + ": \"dt\" must be a frame time from 0 to 1 seconds"};
    // The strict size keeps a frame time from being mixed with an event in one item, where the
    // event would be lost.
    if (e.size() != 2) throw ScriptError{where + ": a frame time has only \"frame\" and \"dt\""};
    const auto index = static_cast<std::size_t>(frame - 1);
    // Slots are by frame - 1 and gaps are filled with NaN: if the first time read is for frame 3,
    // the list becomes NaN, NaN, dt. The frame's limit bounds the growth, whatever the script
    // says.
    if (times.size() <= index) times.resize(index + 1, std::numeric_limits<double>::quiet_NaN());
    // NaN marks a free slot, so any other value means that this frame was given before. The items
    // themselves may come in any order.
    if (!std::isnan(times[index]))
        throw ScriptError{where + ": frame " + std::to_string(frame) + " already has a frame time"};
    times[index] = dt.get<double>();
}

// The run the script was recorded from: "seed" and "level" beside "events".
void ReadRunInfo(const json& root, InputScript::Extras& extras) {
    if (root.contains("seed")) {
        const json& seed = root["seed"];
        // The seed may use all 64 bits, which the signed ReadWhole cannot return, so it has its
        // own check. The second half accepts a non-negative number that is held as signed.
        if (!seed.is_number_unsigned() && !(seed.is_number_integer() && seed.get<std::int64_t>() >= 0))
            throw ScriptError{"\"seed\" must be a whole number from 0 to 18446744073709551615"};
        extras.seed = seed.get<std::uint64_t>();
    }
    if (root.contains("level"))
        extras.level = static_cast<int>(
            ReadWhole(root, "level", "the script", 1, std::numeric_limits<int>::max(), "a level number"));
}

// Reads the entries while the text is parsed: each event of the "events" list is turned into an entry and
// dropped from the parsed document as soon as it is complete, so a long script is never held as JSON.
class EntryReader {
public:
    // For {"events": [{"frame": 1, "dt": 0.02}]} the key at depth 1 sets `eventsKey_`, the array
    // start opens the list, the object end at depth 2 hands over the finished item, and the array
    // end closes the list. Deeper parts, such as a drag's points, pass through untouched until
    // their item is complete.
    bool operator()(int depth, json::parse_event_t event, json& parsed) {
        using Event = json::parse_event_t;
        // The root is at depth 0, the "events" list at 1 and its events at 2.
        if (event == Event::key && depth == 1) {
            // Each key of the root updates this, so a list under another name is not taken for
            // events.
            eventsKey_ = parsed.get<std::string>() == "events";
        } else if (eventsKey_ && depth == 1 && (event == Event::array_start || event == Event::array_end)) {
            // JSON parsers accept a repeated key, and without this test the items of two lists
            // would run together.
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
                if (event != Event::object_start) ReadEntry(json(), order_);
            } else if (event == Event::object_end) {
                // A frame time is no event: it does not count towards the events' limit.
                if (parsed.contains("dt"))
                    ReadFrameTime(parsed, order_, extras_.frameTimes);
                else
                    entries_.push_back(ReadEntry(parsed, order_));
                ++order_;
                // Returning false makes the parser discard the item. The true below keeps
                // everything else, including the root's "seed" and "level", which Finish reads
                // later.
                return false;
            }
        }
        return true;
    }

    // The entries read, once the whole text has been parsed into `root`, and what the script has beside them.
    InputScript::Entries Finish(const json& root, InputScript::Extras& extras) {
        // `sawEvents_` is also false when "events" is there but is no list; an empty list is a
        // valid script. The results are moved out, so a reader serves one parse.
        if (!root.is_object() || !sawEvents_) throw ScriptError{"the script needs an \"events\" list"};
        ReadRunInfo(root, extras_);
        extras = std::move(extras_);
        return std::move(entries_);
    }

private:
    InputScript::Entries entries_;
    InputScript::Extras extras_;
    std::int32_t order_ = 0;  // the place of the next item of the list (events and frame times), from 0
    bool eventsKey_ = false;  // the member of the root being read is "events"
    bool inList_ = false;     // within the "events" list
    // Stays set after the list has ended, which is how a second list and a missing one are
    // noticed.
    bool sawEvents_ = false;
};

template <typename Source>
std::optional<InputScript::Entries> ReadEntries(Source&& source, InputScript::Extras& extras, std::string& error) {
    try {
        EntryReader reader;
        // The parser stores its callback by value. Without std::ref a copy would collect the
        // entries and `reader` would stay empty.
        const json root = json::parse(std::forward<Source>(source), std::ref(reader));
        return reader.Finish(root, extras);
    } catch (const ScriptError& e) {
        error = e.what;
    } catch (const json::exception& e) {
        error = std::string("not valid JSON: ") + e.what();
    }
    return std::nullopt;
}

}  // namespace

InputScript::InputScript(Entries entries, Extras extras) : seed_(extras.seed), level_(extras.level) {
    // Every entry has its own order, so no two compare equal and the result is fixed even though
    // std::sort is not stable.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return a.frame != b.frame ? a.frame < b.frame : a.order < b.order;
    });
    // The entry that starts last need not end last: a drag at frame 60 over 30 frames ends at 90,
    // after a tap at 70. A script with no items keeps 0.
    for (const Entry& e : entries) lastFrame_ = std::max<std::int64_t>(lastFrame_, e.frame + e.length);
    // The list of times grows only to the highest frame named, so its size is that frame's number.
    lastFrame_ = std::max<std::int64_t>(lastFrame_, static_cast<std::int64_t>(extras.frameTimes.size()));
    entries_ = std::make_shared<const Entries>(std::move(entries));
    frameTimes_ = std::make_shared<const std::vector<double>>(std::move(extras.frameTimes));
}

double InputScript::FrameTime(std::int64_t frame, double fallback) const {
    // Frames count from 1, and frames past the last recorded time take the fallback as well. With
    // times for frames 1 and 3, frame 2 holds NaN and also gets it.
    if (frame < 1 || frame > static_cast<std::int64_t>(frameTimes_->size())) return fallback;
    const double seconds = (*frameTimes_)[static_cast<std::size_t>(frame - 1)];
    return std::isnan(seconds) ? fallback : seconds;
}

std::optional<InputScript> InputScript::Parse(std::string_view text, std::string& error) {
    Extras extras;
    // The text is needed only during this call, as the entries hold no views into it. `error` is
    // written only on failure.
    auto entries = ReadEntries(text, extras, error);
    if (!entries) return std::nullopt;
    return InputScript(std::move(*entries), std::move(extras));
}

std::optional<InputScript> InputScript::Load(const std::string& path, std::string& error) {
    std::error_code ec;
    // On some systems a folder opens as a stream and fails only when read, which would be reported
    // as bad JSON.
    if (std::filesystem::is_directory(path, ec)) {
        error = "cannot read the input script '" + path + "': it is a folder";
        return std::nullopt;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot read the input script '" + path + "' (" + std::strerror(errno) + ")";
        return std::nullopt;
    }
    Extras extras;
    auto entries = ReadEntries(file, extras, error);
    if (!entries) {
        // Adds the path, which ReadEntries does not know, in front of its message.
        error = "input script '" + path + "': " + error;
        return std::nullopt;
    }
    return InputScript(std::move(*entries), std::move(extras));
}

void InputScript::Install(Input& input) const {
    // The feeder captures this shared playback and not the script, so the script may be destroyed
    // while the feeder is still in use. Each Install makes a new playback over the same entries.
    auto playback = std::make_shared<InputScriptPlayback>(entries_);
    input.SetFeeder([playback](std::int64_t frame, Input& in) {
        playback->Play(
            frame, [&in](std::int64_t, const InputEvent& event) { in.Queue(event); },
            [&in](const Entry& entry) {
                // InputEvent has no type for a release or a screen change, so these two are acted
                // on as entries instead of being queued. Any other kind that arrives here is
                // ignored.
                if (entry.kind == Entry::Kind::Release) {
                    in.DropPending();
                } else if (entry.kind == Entry::Kind::Screen) {
                    in.context().Service<Screen>().Set(static_cast<int>(entry.from.x), static_cast<int>(entry.from.y),
                                                       entry.to.x);
                }
            });
    });
}

}  // namespace engine
