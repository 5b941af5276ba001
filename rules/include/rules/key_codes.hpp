#pragma once

// Which character code a key press delivers to a text box's key-press
// handler, the same for every front end: each describes the press in these
// terms (from Qt's key event, from the browser's KeyboardEvent) and asks here.

#include <optional>

namespace vostrimel {

/// A key press, in terms that every toolkit can give.
struct KeyPress {
    enum class Key {
        Character, ///< a key that types `character`
        Backspace,
        Enter, ///< Return or the keypad's Enter
        Escape,
        Insert,
        Other, ///< Tab, Delete, arrows, function keys, lone modifiers, dead keys
    };
    Key key = Key::Other;
    /// For Key::Character: what the key types; with Ctrl held, the letter on the key.
    char32_t character = 0;
    bool control = false;
    /// Alt, or any other modifier that makes the press a shortcut rather than
    /// typing. AltGr arrives as Ctrl and Alt together on Windows.
    bool alt = false;
};

/// The character code that `press` delivers, or nothing for a key that
/// produces no character. Printable keys give their character, Backspace 8,
/// Enter 13, Escape 27 and Ctrl with a letter (and no Alt) 1 to 26; other keys,
/// control characters and other shortcuts give nothing.
std::optional<char32_t> KeyPressCode(const KeyPress& press);

/// Whether `press` is a copy key, Ctrl+C or Ctrl+Insert (without Alt), which
/// a box that discards every typed character still lets through: copying
/// changes nothing.
bool IsCopyKey(const KeyPress& press);

} // namespace vostrimel
