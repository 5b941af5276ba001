#include "window/key_codes.hpp"

namespace vostrimel {

std::optional<char32_t> KeyPressCode(int key, Qt::KeyboardModifiers modifiers,
                                     const QString& text) {
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return std::nullopt;
    case Qt::Key_Backspace:
        return U'\b';
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return U'\r';
    case Qt::Key_Escape:
        return char32_t{27};
    default:
        break;
    }
    const bool control = modifiers.testFlag(Qt::ControlModifier);
    if (control && key >= Qt::Key_A && key <= Qt::Key_Z) {
        return static_cast<char32_t>(key - Qt::Key_A + 1);
    }
    if (control || modifiers.testFlag(Qt::AltModifier) || text.isEmpty()) {
        return std::nullopt;
    }
    const char32_t first = text.toStdU32String().front();
    // X11 gives Delete the text "\x7f"; control characters are no typing.
    if (first < 0x20 || (first >= 0x7f && first < 0xa0)) {
        return std::nullopt;
    }
    return first;
}

} // namespace vostrimel
