#pragma once

#include <QString>
#include <Qt>
#include <optional>

namespace vostrimel {

struct KeyPress;

/// Qt's key event told in the terms of the shared rules (rules/key_codes.hpp).
KeyPress KeyPressOf(int key, Qt::KeyboardModifiers modifiers, const QString& text);

/// The character code that a key press delivers to a text box's key-press
/// handler, or nothing for a key that produces no character.
std::optional<char32_t> KeyPressCode(int key, Qt::KeyboardModifiers modifiers, const QString& text);

} // namespace vostrimel
