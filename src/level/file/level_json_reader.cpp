/*
 * Turns JSON text into a document and checks single values of it, writing problems as lines that
 * carry a JSON pointer. Parse comes first: it follows the parser through a callback, so that a
 * repeated key, too deep nesting or broken syntax can be given a place. The typed reads then test
 * a value, write the out parameter when it is good, and otherwise hand a description of what they
 * met to Fail. Fail counts the problems, and that count, not the result of a single read, tells
 * whether the file is acceptable.
 */
#include "level/file/level_json_reader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <stdexcept>
#include <utility>
#include <vector>

using nlohmann::json;

namespace {

constexpr int kMaxDepth = 32;

// Six significant digits keep limits readable in messages: 0.01 stays "0.01" and 1234567 becomes
// "1.23457e+06".
std::string Format(double number) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", number);
    return text;
}

// Where the parser is in the document, kept by the parse callback, so that every problem the parser meets (a key
// twice, a syntax error, a number too large) has a pointer.
class ParsePath {
public:
    struct Level {
        bool list = false;
        std::size_t next = 0;  // a list's next index
        std::string key;       // an object's current key
        std::set<std::string> keys;
    };

    // The pointer of the value being read now.
    std::string Pointer() const {
        // Walks from the outermost container inwards and adds a step for each. With an object at
        // "enemies", a list whose second item has begun and an object at "position", the steps
        // give /enemies/1/position.
        std::string pointer;
        for (const Level& level : levels_) {
            if (level.list) {
                // next counts the items that have begun, so the current one has index next - 1; a
                // list with none yet adds no step.
                if (level.next > 0) pointer = LevelJsonReader::Child(pointer, level.next - 1);
            } else if (!level.key.empty() || !level.keys.empty()) {
                pointer = LevelJsonReader::Child(pointer, level.key);
            }
        }
        return pointer.empty() ? "/" : pointer;
    }
    // A value starts: an item of a list counts.
    void Item() {
        // The parser sends value events for scalars and start events for lists and objects, so an
        // item of either sort is counted once.
        if (!levels_.empty() && levels_.back().list) ++levels_.back().next;
    }
    void Open(bool list) {
        // The new container is itself an item of the enclosing list, so it must be counted before
        // the push makes it the back of levels_.
        Item();
        levels_.push_back({list, 0, {}, {}});
    }
    void Close() {
        if (!levels_.empty()) levels_.pop_back();
    }
    // False for a key the object has had already.
    bool Key(const std::string& key) {
        if (levels_.empty()) return true;
        // Stored before the test, so that Pointer names the repeated key when Parse reports it.
        levels_.back().key = key;
        return levels_.back().keys.insert(key).second;
    }
    std::size_t depth() const { return levels_.size(); }

private:
    std::vector<Level> levels_;
};

// Thrown out of the parse callback to stop the parser at once; what() holds the expected part of
// the message. It is not a json::exception, so Parse catches it separately.
struct ParseProblem : std::runtime_error {
    ParseProblem(std::string where, std::string what, std::string seen)
        : std::runtime_error(what), pointer(std::move(where)), found(std::move(seen)) {}
    std::string pointer;
    std::string found;
};

// The reason of a parser message without its "[json.exception...] parse error at line 1, column 2: syntax error
// while parsing value - " head, in plain ASCII (the bytes it quotes may be the broken ones).
std::string Reason(const std::string& message) {
    // Each head is cut off if present, in the order the library writes them.
    // "[json.exception.out_of_range.406] number overflow parsing '1e999'" loses just its bracket,
    // while a syntax error also loses its position and the part up to " - ".
    std::string reason = message;
    if (const std::size_t bracket = reason.find("] "); reason.rfind("[json.exception", 0) == 0 && bracket != std::string::npos)
        reason = reason.substr(bracket + 2);
    if (reason.rfind("parse error", 0) == 0) {
        if (const std::size_t colon = reason.find(": "); colon != std::string::npos) reason = reason.substr(colon + 2);
    }
    if (reason.rfind("syntax error while parsing ", 0) == 0) {
        if (const std::size_t dash = reason.find(" - "); dash != std::string::npos) reason = reason.substr(dash + 3);
    }
    for (char& c : reason)
        if (static_cast<unsigned char>(c) >= 0x80 || static_cast<unsigned char>(c) < 0x20) c = '?';
    return reason;
}

std::string LineAndColumn(std::string_view text, std::size_t byte) {
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i + 1 < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace

LevelJsonReader::LevelJsonReader(std::string file, LevelErrors& errors) : file_(std::move(file)), errors_(errors) {}

std::optional<json> LevelJsonReader::Parse(std::string_view text) {
    // Declared outside the try block, because the handlers ask it where the parser stood when the
    // exception left it.
    ParsePath path;
    const json::parser_callback_t track = [&](int depth, json::parse_event_t event, json& parsed) {
        switch (event) {
            case json::parse_event_t::object_start:
            case json::parse_event_t::array_start:
                // depth is the number of containers already open, 0 for the root, so 32 nested
                // ones pass and the opening of a thirty-third is refused.
                if (depth >= kMaxDepth) {
                    throw ParseProblem(path.Pointer(), "at most " + std::to_string(kMaxDepth) + " levels of nesting",
                                       "deeper lists or objects");
                }
                path.Open(event == json::parse_event_t::array_start);
                break;
            case json::parse_event_t::object_end:
            case json::parse_event_t::array_end:
                path.Close();
                break;
            case json::parse_event_t::key: {
                const std::string key = parsed.get<std::string>();
                // The library would keep a single member for a repeated key without complaint, so
                // the repeat has to be stopped here.
                if (!path.Key(key)) throw ParseProblem(path.Pointer(), "each key once in an object", Quote(key) + " twice");
                break;
            }
            case json::parse_event_t::value:
                path.Item();
                break;
        }
        // True keeps the value just read; false would drop it from the document.
        return true;
    };
    // The handlers go from special to general: parse_error and out_of_range derive from
    // json::exception, whose handler would take them if it came first.
    try {
        return json::parse(text, track);
    } catch (const ParseProblem& problem) {
        Fail(problem.pointer, problem.what(), problem.found);
    } catch (const json::parse_error& e) {
        Fail(path.Pointer(), "valid JSON",
             "a syntax error at " + LineAndColumn(text, e.byte) + " (" + Reason(e.what()) + ")");
    } catch (const json::out_of_range& e) {
        Fail(path.Pointer(), "valid JSON", "a number too large to read (" + Reason(e.what()) + ")");
    } catch (const json::exception& e) {
        Fail(path.Pointer(), "valid JSON", Reason(e.what()));
    }
    return std::nullopt;
}

void LevelJsonReader::Fail(const std::string& pointer, std::string_view expected, const std::string& found) {
    // Counting goes on past the limit, so failed() stays right when lines are no longer added.
    // Problems 1 to 40 get a line each, the forty-first gets the closing line, and later ones add
    // nothing.
    ++failures_;
    if (failures_ <= kMaxErrors) {
        errors_.push_back(file_ + ": " + (pointer.empty() ? "/" : pointer) + ": expected " + std::string(expected) +
                          ", found " + found);
    } else if (failures_ == kMaxErrors + 1) {
        errors_.push_back(file_ + ": /: expected at most " + std::to_string(kMaxErrors) +
                          " problems to be listed, found more (mend these first)");
    }
}

std::string LevelJsonReader::Quote(std::string_view text) {
    // Counted in bytes. If the byte at index 48 continues a character that began at 47, the loop
    // below steps back and 47 bytes are shown.
    constexpr std::size_t kShown = 48;
    // A long text is cut at a character's start, so that the message stays UTF-8.
    std::size_t shown = std::min(text.size(), kShown);
    while (shown < text.size() && shown > 0 && (static_cast<unsigned char>(text[shown]) & 0xC0) == 0x80) --shown;
    std::string quoted = "\"";
    for (std::size_t i = 0; i < shown; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += static_cast<char>(c);
        } else if (c < 0x20 || c == 0x7f) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            quoted += escaped;
        } else {
            quoted += static_cast<char>(c);
        }
    }
    if (shown < text.size()) quoted += "...";
    return quoted + "\"";
}

std::string LevelJsonReader::Found(const json& value) {
    switch (value.type()) {
        case json::value_t::null: return "null";
        case json::value_t::boolean: return value.get<bool>() ? "true" : "false";
        case json::value_t::number_integer:
        case json::value_t::number_unsigned:
        case json::value_t::number_float: return "the number " + Format(value.get<double>());
        case json::value_t::string: return "the text " + Quote(value.get_ref<const std::string&>());
        case json::value_t::array:
            return value.empty() ? "an empty list"
                                 : "a list of " + std::to_string(value.size()) + (value.size() == 1 ? " item" : " items");
        case json::value_t::object: return value.empty() ? "an empty object" : "an object";
        default: return "a value of another kind";
    }
}

std::string LevelJsonReader::Child(const std::string& pointer, std::string_view key) {
    // The root is written "/", which has to count as empty here, or its children would begin with
    // two slashes: "/" and "name" give "/name".
    std::string child = pointer == "/" ? std::string() : pointer;
    child += '/';
    for (const char c : key) {
        // JSON pointers reserve both characters, so they are escaped: the key "a/b" adds "/a~1b".
        if (c == '~') {
            child += "~0";
        } else if (c == '/') {
            child += "~1";
        } else {
            child += c;
        }
    }
    return child;
}

std::string LevelJsonReader::Child(const std::string& pointer, std::size_t index) {
    return Child(pointer, std::to_string(index));
}

std::string LevelJsonReader::Range(double min, double max) { return "from " + Format(min) + " to " + Format(max); }

// True means that value is an object whose members may be read. An unknown key still counts as a
// failure without changing the result, so the caller must ask failed() at the end.
bool LevelJsonReader::Object(const json& value, const std::string& pointer, std::string_view expected,
                             std::initializer_list<std::string_view> allowed) {
    if (!value.is_object()) {
        Fail(pointer, expected, Found(value));
        return false;
    }
    for (const auto& [key, member] : value.items()) {
        bool known = false;
        for (const std::string_view name : allowed) known = known || name == key;
        if (known) continue;
        std::string keys;
        for (const std::string_view name : allowed) keys += (keys.empty() ? "" : ", ") + std::string(name);
        Fail(Child(pointer, key), "one of the keys " + keys, "the unknown key " + Quote(key));
    }
    return true;
}

bool LevelJsonReader::List(const json& value, const std::string& pointer, std::string_view expected,
                           std::size_t maxItems) {
    if (!value.is_array()) {
        Fail(pointer, expected, Found(value));
        return false;
    }
    if (value.size() > maxItems) {
        Fail(pointer, std::string(expected) + " of at most " + std::to_string(maxItems) + " items", Found(value));
        return false;
    }
    return true;
}

bool LevelJsonReader::Number(const json& value, const std::string& pointer, double min, double max, float& out) {
    // is_number comes first, since get<double> throws for a value of another type. Both ends of
    // the range are allowed, and out keeps its old value on failure.
    if (!value.is_number() || !std::isfinite(value.get<double>()) || value.get<double>() < min ||
        value.get<double>() > max) {
        Fail(pointer, "a number " + Range(min, max), Found(value));
        return false;
    }
    out = static_cast<float>(value.get<double>());
    return true;
}

bool LevelJsonReader::Integer(const json& value, const std::string& pointer, double min, double max, int& out) {
    // A number written 3.0 counts as whole, 3.5 does not.
    const bool whole = value.is_number() && std::isfinite(value.get<double>()) &&
                       value.get<double>() == std::floor(value.get<double>());
    if (!whole || value.get<double>() < min || value.get<double>() > max) {
        Fail(pointer, "a whole number " + Range(min, max), Found(value));
        return false;
    }
    // Well defined as long as min and max lie within the range of int, which is left to the
    // caller.
    out = static_cast<int>(value.get<double>());
    return true;
}

bool LevelJsonReader::Bool(const json& value, const std::string& pointer, bool& out) {
    if (!value.is_boolean()) {
        Fail(pointer, "true or false", Found(value));
        return false;
    }
    out = value.get<bool>();
    return true;
}

bool LevelJsonReader::Text(const json& value, const std::string& pointer, std::size_t maxLength, std::string& out) {
    const std::string expected = "a text of 1 to " + std::to_string(maxLength) + " characters";
    if (!value.is_string()) {
        Fail(pointer, expected, Found(value));
        return false;
    }
    const std::string& text = value.get_ref<const std::string&>();
    // size() counts bytes, so forty characters of two bytes each exceed a limit of 64.
    if (text.empty() || text.size() > maxLength) {
        Fail(pointer, expected, text.empty() ? "an empty text" : "a text of " + std::to_string(text.size()) + " bytes");
        return false;
    }
    for (const char c : text) {
        // Without the cast a signed char would make the bytes of a non-ASCII character negative,
        // and they would pass for control characters.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
            Fail(pointer, expected + " without control characters", Found(value));
            return false;
        }
    }
    out = text;
    return true;
}

bool LevelJsonReader::Vector(const json& value, const std::string& pointer, double min, double max,
                             engine::Vector3& out) {
    return Triple(value, pointer, min, max, "[x, y, z]", out);
}

bool LevelJsonReader::Colour(const json& value, const std::string& pointer, engine::Color& out) {
    engine::Vector3 rgb;
    if (!Triple(value, pointer, 0.0, 1.0, "[r, g, b]", rgb)) return false;
    out = {rgb.x, rgb.y, rgb.z, 1.0f};
    return true;
}

bool LevelJsonReader::Triple(const json& value, const std::string& pointer, double min, double max,
                             std::string_view shape, engine::Vector3& out) {
    const auto good = [&](const json& c) {
        return c.is_number() && std::isfinite(c.get<double>()) && c.get<double>() >= min && c.get<double>() <= max;
    };
    if (!value.is_array() || value.size() != 3 || !good(value[0]) || !good(value[1]) || !good(value[2])) {
        std::string found = Found(value);
        // With the right shape the first bad item is named in place of the whole list: ["a", 0, 0]
        // at /playerStart/position gives the text "a" at /playerStart/position/0.
        if (value.is_array() && value.size() == 3) {
            for (std::size_t i = 0; i < 3; ++i) {
                if (!good(value[i])) {
                    found = Found(value[i]) + " at " + Child(pointer, i);
                    break;
                }
            }
        }
        Fail(pointer, std::string(shape) + " with numbers " + Range(min, max), found);
        return false;
    }
    out = {static_cast<float>(value[0].get<double>()), static_cast<float>(value[1].get<double>()),
           static_cast<float>(value[2].get<double>())};
    return true;
}

const json* LevelJsonReader::Member(const json& object, const std::string& pointer, std::string_view key,
                                    std::string_view expected, bool required) {
    const auto it = object.find(key);
    // Points into object, so it is valid as long as the document lives unchanged. A member that
    // holds null is returned as well, and the typed reads refuse it.
    if (it != object.end()) return &*it;
    if (required) Fail(Child(pointer, key), expected, "nothing (it is required)");
    return nullptr;
}
