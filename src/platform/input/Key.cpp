/*
 * Translates between Key values, the names scripts use and SDL scancodes. One table, indexed by
 * the numeric value of Key, holds a name and a scancode per key and is built once on first use.
 * Name lookups scan that table, while scancode lookups go through a reverse array derived from it,
 * so a new key needs its enum value and one entry in Table() to work in both directions.
 */
#include "platform/input/Key.h"

#include <SDL2/SDL_scancode.h>

#include <array>
#include <cctype>
#include <string>

namespace Torvik::Input {

namespace {

struct KeyInfo {
    std::string Name;
    int Scancode = SDL_SCANCODE_UNKNOWN;
};

const std::array<KeyInfo, static_cast<size_t>(Key::Count)>& Table() {
    // A local static is initialised once, on the first call, and then kept, so references and
    // string views into the table stay valid after the call returns.
    static const auto table = [] {
        std::array<KeyInfo, static_cast<size_t>(Key::Count)> t{};
        auto set = [&](Key k, std::string name, int scancode) { t[static_cast<size_t>(k)] = {std::move(name), scancode}; };
        // Relies on the letters being consecutive in both enums: i = 2 pairs Key::C with "C" and
        // SDL_SCANCODE_C.
        for (int i = 0; i < 26; ++i)
            set(static_cast<Key>(static_cast<int>(Key::A) + i), std::string(1, static_cast<char>('A' + i)),
                SDL_SCANCODE_A + i);
        set(Key::Digit0, "0", SDL_SCANCODE_0);
        // SDL puts 0 after 9, so 0 is set on its own above. Here i = 5 pairs Digit0 + 5 with
        // SDL_SCANCODE_1 + 4, the 5 key.
        for (int i = 1; i <= 9; ++i)
            set(static_cast<Key>(static_cast<int>(Key::Digit0) + i), std::to_string(i), SDL_SCANCODE_1 + i - 1);
        set(Key::Up, "Up", SDL_SCANCODE_UP);
        set(Key::Down, "Down", SDL_SCANCODE_DOWN);
        set(Key::Left, "Left", SDL_SCANCODE_LEFT);
        set(Key::Right, "Right", SDL_SCANCODE_RIGHT);
        set(Key::Space, "Space", SDL_SCANCODE_SPACE);
        set(Key::Enter, "Enter", SDL_SCANCODE_RETURN);
        set(Key::Escape, "Escape", SDL_SCANCODE_ESCAPE);
        set(Key::Tab, "Tab", SDL_SCANCODE_TAB);
        set(Key::Backspace, "Backspace", SDL_SCANCODE_BACKSPACE);
        set(Key::Delete, "Delete", SDL_SCANCODE_DELETE);
        set(Key::LeftShift, "LeftShift", SDL_SCANCODE_LSHIFT);
        set(Key::RightShift, "RightShift", SDL_SCANCODE_RSHIFT);
        set(Key::LeftCtrl, "LeftCtrl", SDL_SCANCODE_LCTRL);
        set(Key::RightCtrl, "RightCtrl", SDL_SCANCODE_RCTRL);
        set(Key::LeftAlt, "LeftAlt", SDL_SCANCODE_LALT);
        set(Key::RightAlt, "RightAlt", SDL_SCANCODE_RALT);
        for (int i = 0; i < 12; ++i)
            set(static_cast<Key>(static_cast<int>(Key::F1) + i), "F" + std::to_string(i + 1), SDL_SCANCODE_F1 + i);
        return t;
    }();
    return table;
}

bool SameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The casts are needed because std::tolower is undefined for negative char values, which
    // non-ASCII bytes can have.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

Key KeyFromName(std::string_view name) {
    const auto& t = Table();
    for (size_t i = 1; i < t.size(); ++i)
        if (SameText(t[i].Name, name)) return static_cast<Key>(i);
    // An extra spelling for input only; KeyName still answers "Enter".
    if (SameText(name, "Return")) return Key::Enter;
    return Key::Unknown;
}

std::string_view KeyName(Key key) {
    auto i = static_cast<size_t>(key);
    if (i == 0 || i >= Table().size()) return "Unknown";
    return Table()[i].Name;
}

Key KeyFromScancode(int scancode) {
    static const auto reverse = [] {
        std::array<Key, SDL_NUM_SCANCODES> r{};
        const auto& t = Table();
        // Slots that no key claims stay Key::Unknown from the value initialisation. A key without
        // a table entry would write slot 0, which the range check below keeps from being read.
        for (size_t i = 1; i < t.size(); ++i) r[t[i].Scancode] = static_cast<Key>(i);
        return r;
    }();
    if (scancode <= 0 || scancode >= SDL_NUM_SCANCODES) return Key::Unknown;
    return reverse[scancode];
}

}  // namespace Torvik::Input
