#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/device/platform_object.h"

namespace engine {

// An object passed to a platform method, with the class the method declares for that parameter
// ("android.os.VibrationEffect"), which picks the method among overloads.
struct ObjectArg {
    PlatformRef object;
    std::string className;
};

// One argument of a platform call: long, int, long[], int[], a text, or an object.
using BridgeArg = std::variant<std::int64_t, std::int32_t, std::vector<std::int64_t>, std::vector<std::int32_t>,
                               std::string, ObjectArg>;

// What a platform method answers.
struct ReturnType {
    enum class Kind { Void, Int, Long, String, Object };
    Kind kind = Kind::Void;
    std::string className;  // for Kind::Object: the declared class of the result

    static ReturnType Void() { return {}; }
    static ReturnType Int() { return {Kind::Int, {}}; }
    static ReturnType Long() { return {Kind::Long, {}}; }
    static ReturnType String() { return {Kind::String, {}}; }
    static ReturnType Object(std::string_view className) { return {Kind::Object, std::string(className)}; }
};

// The answer of a platform call: nothing (void), long, int, a text, or an object (perhaps null).
using BridgeValue = std::variant<std::monostate, std::int64_t, std::int32_t, std::string, PlatformRef>;

// The object in `value`, or null when it holds none.
inline PlatformRef AsObject(const BridgeValue& value) {
    const PlatformRef* object = std::get_if<PlatformRef>(&value);
    return object ? *object : nullptr;
}

// An argument as Java source would write it: 20L, 40, long[]{0, 20}, "vibrator", or the object's description.
std::string DescribeArg(const BridgeArg& arg);

}  // namespace engine
