#include "platform/input/input_script.h"

#include <algorithm>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/input/input.h"

namespace engine {

namespace {

using nlohmann::json;

struct ScriptError {
    std::string what;
};

Vector2 ReadPoint(const json& value, const std::string& where) {
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number())
        throw ScriptError{where + " needs [x, y] in pixels"};
    return {value[0].get<float>(), value[1].get<float>()};
}

std::int64_t ReadCount(const json& object, const char* key, const std::string& where, std::int64_t min) {
    if (!object.contains(key)) throw ScriptError{where + " needs \"" + key + "\""};
    const json& v = object[key];
    if (!v.is_number_integer() || v.get<std::int64_t>() < min)
        throw ScriptError{where + ": \"" + key + "\" must be a whole number of at least " + std::to_string(min)};
    return v.get<std::int64_t>();
}

}  // namespace

std::optional<InputScript> InputScript::Parse(std::string_view text, std::string& error) {
    InputScript script;
    try {
        const json root = json::parse(text);
        if (!root.is_object() || !root.contains("events") || !root["events"].is_array())
            throw ScriptError{"the script needs an \"events\" list"};
        const json& events = root["events"];
        for (std::size_t i = 0; i < events.size(); ++i) {
            const json& e = events[i];
            const std::string where = "event " + std::to_string(i + 1);
            if (!e.is_object()) throw ScriptError{where + " is not an object"};
            const std::int64_t frame = ReadCount(e, "frame", where, 1);
            int finger = InputEvent::kMouse;
            if (e.contains("finger")) finger = static_cast<int>(ReadCount(e, "finger", where, InputEvent::kMouse));
            auto add = [&](std::int64_t f, InputEvent::Type type, Vector2 at, KeyCode key = KeyCode::None) {
                script.events_.push_back({f, InputEvent{type, finger, at, key}});
            };
            if (e.contains("tap")) {
                const Vector2 at = ReadPoint(e["tap"], where + " \"tap\"");
                add(frame, InputEvent::Type::PointerDown, at);
                add(frame + 1, InputEvent::Type::PointerUp, at);
            } else if (e.contains("down")) {
                add(frame, InputEvent::Type::PointerDown, ReadPoint(e["down"], where + " \"down\""));
            } else if (e.contains("move")) {
                add(frame, InputEvent::Type::PointerMove, ReadPoint(e["move"], where + " \"move\""));
            } else if (e.contains("up")) {
                add(frame, InputEvent::Type::PointerUp, ReadPoint(e["up"], where + " \"up\""));
            } else if (e.contains("drag")) {
                const json& d = e["drag"];
                if (!d.is_object()) throw ScriptError{where + " \"drag\" needs from, to and frames"};
                const Vector2 from = ReadPoint(d.value("from", json()), where + " \"drag\" \"from\"");
                const Vector2 to = ReadPoint(d.value("to", json()), where + " \"drag\" \"to\"");
                const std::int64_t frames = ReadCount(d, "frames", where + " \"drag\"", 1);
                add(frame, InputEvent::Type::PointerDown, from);
                for (std::int64_t k = 1; k < frames; ++k) {
                    const float t = static_cast<float>(k) / static_cast<float>(frames);
                    add(frame + k, InputEvent::Type::PointerMove, from + (to - from) * t);
                }
                add(frame + frames, InputEvent::Type::PointerMove, to);
                add(frame + frames, InputEvent::Type::PointerUp, to);
            } else if (e.contains("key")) {
                if (!e["key"].is_string()) throw ScriptError{where + " \"key\" needs a key name"};
                const std::string name = e["key"].get<std::string>();
                const KeyCode key = KeyCodeFromName(name);
                if (key == KeyCode::None) throw ScriptError{where + ": unknown key \"" + name + "\""};
                add(frame, InputEvent::Type::KeyDown, {}, key);
                add(frame + 1, InputEvent::Type::KeyUp, {}, key);
            } else {
                throw ScriptError{where + " has none of tap, down, move, up, drag, key"};
            }
        }
    } catch (const ScriptError& e) {
        error = e.what;
        return std::nullopt;
    } catch (const json::exception& e) {
        error = std::string("not valid JSON: ") + e.what();
        return std::nullopt;
    }
    std::stable_sort(script.events_.begin(), script.events_.end(),
                     [](const TimedEvent& a, const TimedEvent& b) { return a.frame < b.frame; });
    return script;
}

std::optional<InputScript> InputScript::Load(const std::string& path, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot read the input script '" + path + "'";
        return std::nullopt;
    }
    std::ostringstream text;
    text << file.rdbuf();
    auto script = Parse(text.str(), error);
    if (!script) error = "input script '" + path + "': " + error;
    return script;
}

void InputScript::Install(Input& input) const {
    auto events = std::make_shared<const std::vector<TimedEvent>>(events_);
    auto next = std::make_shared<std::size_t>(0);
    input.SetFeeder([events, next](std::int64_t frame, Input& in) {
        while (*next < events->size() && (*events)[*next].frame <= frame) in.Queue((*events)[(*next)++].event);
    });
}

}  // namespace engine
