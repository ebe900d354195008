/*
 * Translates between key names and key codes. KeyCodeFromName holds the rules, and KeyCodeName
 * builds its table once by running each known name through it, so the two directions agree. A new
 * named key has to be added both to the lookup array and to the list in KeyCodeName, or its name
 * comes back empty.
 */
#include "platform/input/key_code.h"

#include <array>
#include <string>

namespace engine {

KeyCode KeyCodeFromName(std::string_view name) {
    if (name.size() == 1) {
        const char c = name[0];
        // Relies on the enum listing A to Z, and likewise the digits and F1 to F12, without gaps:
        // 'c' gives A + 2, which is C.
        if (c >= 'a' && c <= 'z') return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (c - 'a'));
        if (c >= '0' && c <= '9') return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (c - '0'));
    }
    // A lone "f" was already taken as the letter. Longer names that start with 'f' and have two or
    // three characters end here: "f5" gives F1 + 4, while "f0", "f13" and "fx" give None.
    if (name.size() >= 2 && name.size() <= 3 && name[0] == 'f') {
        int n = 0;
        for (char c : name.substr(1)) {
            if (c < '0' || c > '9') return KeyCode::None;
            n = n * 10 + (c - '0');
        }
        if (n >= 1 && n <= 12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + n - 1);
        return KeyCode::None;
    }
    struct Named {
        std::string_view name;
        KeyCode key;
    };
    static constexpr std::array<Named, 13> named{{
        {"space", KeyCode::Space},
        {"return", KeyCode::Return},
        {"escape", KeyCode::Escape},
        {"tab", KeyCode::Tab},
        {"backspace", KeyCode::Backspace},
        {"left", KeyCode::LeftArrow},
        {"right", KeyCode::RightArrow},
        {"up", KeyCode::UpArrow},
        {"down", KeyCode::DownArrow},
        {"left shift", KeyCode::LeftShift},
        {"right shift", KeyCode::RightShift},
        {"left ctrl", KeyCode::LeftControl},
        {"right ctrl", KeyCode::RightControl},
    }};
    for (const Named& n : named)
        if (n.name == name) return n.key;
    return KeyCode::None;
}

std::string_view KeyCodeName(KeyCode key) {
    // Built on the first call and kept for the rest of the program, so the returned views stay
    // valid.
    static const auto names = [] {
        constexpr std::size_t count = static_cast<std::size_t>(KeyCode::Count);
        std::array<std::string, count> table{};
        const auto name = [&](KeyCode k, std::string text) { table[static_cast<std::size_t>(k)] = std::move(text); };
        for (char c = 'a'; c <= 'z'; ++c) name(KeyCodeFromName(std::string(1, c)), std::string(1, c));
        for (char c = '0'; c <= '9'; ++c) name(KeyCodeFromName(std::string(1, c)), std::string(1, c));
        for (int n = 1; n <= 12; ++n) name(KeyCodeFromName("f" + std::to_string(n)), "f" + std::to_string(n));
        for (const char* text : {"space", "return", "escape", "tab", "backspace", "left", "right", "up", "down",
                                 "left shift", "right shift", "left ctrl", "right ctrl"})
            name(KeyCodeFromName(text), text);
        // A listed name that KeyCodeFromName did not know would have landed in this slot, and None
        // must stay nameless.
        table[static_cast<std::size_t>(KeyCode::None)].clear();
        return table;
    }();
    const auto index = static_cast<std::size_t>(key);
    // Count equals the table's size, so it and larger values get an empty view.
    return index < names.size() ? std::string_view(names[index]) : std::string_view();
}

}  // namespace engine
