#pragma once

#include <QString>
#include <Qt>
#include <optional>

namespace vostrimel {

/// The character code that a key press delivers to a text box's key-press
/// handler, or nothing for a key that produces no character: Qt's key event
/// told in the terms of the shared rule (rules/key_codes.hpp).
std::optional<char32_t> KeyPressCode(int key, Qt::KeyboardModifiers modifiers, const QString& text);

} // namespace vostrimel
