#pragma once

#include <QString>
#include <Qt>
#include <optional>

namespace vostrimel {

/// The character code that a key press delivers to a text box's key-press
/// handler, or nothing for a key that produces no character. Printable keys
/// give their character, Backspace 8, Enter 13, Escape 27 and Ctrl with a
/// letter 1 to 26. Tab moves the focus and Delete, arrows, Home, End, function
/// keys and lone modifiers produce nothing.
std::optional<char32_t> KeyPressCode(int key, Qt::KeyboardModifiers modifiers, const QString& text);

} // namespace vostrimel
