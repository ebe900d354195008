/*
 * Turns a bridge argument into Java-like text by choosing a format for the type the variant holds,
 * so long and int values stay distinguishable in the output.
 */
#include "platform/device/bridge_value.h"

#include <type_traits>

namespace engine {

namespace {

// Shared by both array types. An empty vector gives "long[]{}", and {0, 20} gives "long[]{0, 20}".
template <class T>
std::string JoinArray(const char* type, const std::vector<T>& values) {
    std::string text = std::string(type) + "[]{";
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i) text += ", ";
        text += std::to_string(values[i]);
    }
    return text + "}";
}

}  // namespace

std::string DescribeArg(const BridgeArg& arg) {
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::int64_t>) {
                return std::to_string(v) + "L";
            } else if constexpr (std::is_same_v<T, std::int32_t>) {
                return std::to_string(v);
            } else if constexpr (std::is_same_v<T, std::vector<std::int64_t>>) {
                return JoinArray("long", v);
            } else if constexpr (std::is_same_v<T, std::vector<std::int32_t>>) {
                return JoinArray("int", v);
            } else if constexpr (std::is_same_v<T, std::string>) {
                // The text is quoted as it stands; quotes or backslashes inside it are not
                // escaped.
                return "\"" + v + "\"";
            } else {
                // The declared class name is not shown, even for a null object.
                return v.object ? v.object->Describe() : "null";
            }
        },
        arg);
}

}  // namespace engine
