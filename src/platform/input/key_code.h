#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

// The keys the game and its developer tools read. Unknown keys of a platform map to None.
enum class KeyCode : std::uint8_t {
    None,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    Space,
    Return,
    Escape,
    Tab,
    Backspace,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Count
};

// A key by its lower-case name ("a", "space", "escape", "f5", "1"); None when unknown.
KeyCode KeyCodeFromName(std::string_view name);
// The name KeyCodeFromName reads as `key`; empty for None and Count.
std::string_view KeyCodeName(KeyCode key);

}  // namespace engine
