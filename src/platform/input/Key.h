#pragma once
// Keyboard keys by position (a US layout names them). Scripts and content name
// keys as text: letters "A".."Z", digits "0".."9", "Up", "Down", "Left", "Right",
// "Space", "Enter", "Escape", "Tab", "Backspace", "Delete", "LeftShift", "RightShift",
// "LeftCtrl", "RightCtrl", "LeftAlt", "RightAlt", "F1".."F12" (case does not matter).

#include <cstdint>
#include <string_view>

namespace Torvik::Input {

enum class Key : std::uint8_t {
    Unknown = 0,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    Up, Down, Left, Right,
    Space, Enter, Escape, Tab, Backspace, Delete,
    LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};

/// The key a name stands for; Key::Unknown when the name is not one of ours.
Key KeyFromName(std::string_view name);
/// The name scripts use for the key ("Up", "W", "F11", "5").
std::string_view KeyName(Key key);
/// The key at an SDL scancode; Key::Unknown for keys the game does not name.
Key KeyFromScancode(int scancode);

}  // namespace Torvik::Input
