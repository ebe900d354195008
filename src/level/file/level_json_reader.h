#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "level/file/level_errors.h"
#include "platform/math/color.h"
#include "platform/math/vector3.h"

// The checking reads of one level file: each read answers whether the value is good and otherwise adds one line
// "FILE: POINTER: expected WHAT, found WHAT" to the errors. Pointers are JSON pointers ("/enemies/0/position";
// the whole document is "/").
class LevelJsonReader {
public:
    // At most this many problems are listed per file; one more line says that there are more.
    static constexpr std::size_t kMaxErrors = 40;

    LevelJsonReader(std::string file, LevelErrors& errors);

    // The document, or none after an error (not JSON, a key twice in one object, nesting deeper than 32).
    std::optional<nlohmann::json> Parse(std::string_view text);

    void Fail(const std::string& pointer, std::string_view expected, const std::string& found);
    bool failed() const { return failures_ > 0; }

    // How a value reads in a message: `the number 12.5`, `the text "abc"`, `a list of 3 items`, ...
    static std::string Found(const nlohmann::json& value);
    static std::string Quote(std::string_view text);
    static std::string Child(const std::string& pointer, std::string_view key);
    static std::string Child(const std::string& pointer, std::size_t index);

    // An object whose keys are all among `allowed` (each unknown key is an error of its own); false when
    // `value` is not an object.
    bool Object(const nlohmann::json& value, const std::string& pointer, std::string_view expected,
                std::initializer_list<std::string_view> allowed);
    // A list of at most `maxItems` items.
    bool List(const nlohmann::json& value, const std::string& pointer, std::string_view expected,
              std::size_t maxItems);
    bool Number(const nlohmann::json& value, const std::string& pointer, double min, double max, float& out);
    bool Integer(const nlohmann::json& value, const std::string& pointer, double min, double max, int& out);
    bool Bool(const nlohmann::json& value, const std::string& pointer, bool& out);
    // A text of 1 to `maxLength` bytes without control characters.
    bool Text(const nlohmann::json& value, const std::string& pointer, std::size_t maxLength, std::string& out);
    // [x, y, z], each from `min` to `max`.
    bool Vector(const nlohmann::json& value, const std::string& pointer, double min, double max,
                engine::Vector3& out);
    // [r, g, b], each from 0 to 1.
    bool Colour(const nlohmann::json& value, const std::string& pointer, engine::Color& out);

    // The member `key` of `object` (known to be an object), or null; a missing required one is an error.
    const nlohmann::json* Member(const nlohmann::json& object, const std::string& pointer, std::string_view key,
                                 std::string_view expected, bool required);

    static std::string Range(double min, double max);

private:
    bool Triple(const nlohmann::json& value, const std::string& pointer, double min, double max,
                std::string_view shape, engine::Vector3& out);

    std::string file_;
    LevelErrors& errors_;
    std::size_t failures_ = 0;
};
