#include "window/key_codes.hpp"

#include "rules/key_codes.hpp"

namespace vostrimel {

KeyPress KeyPressOf(int key, Qt::KeyboardModifiers modifiers, const QString& text) {
    KeyPress press;
    press.control = modifiers.testFlag(Qt::ControlModifier);
    // Meta (the Windows key; Qt gives a Mac's Command key as Control) is left
    // out: a line edit types what a key with Meta gives, so it is filtered.
    press.alt = modifiers.testFlag(Qt::AltModifier);
    switch (key) {
    case Qt::Key_Backspace:
        press.key = KeyPress::Key::Backspace;
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        press.key = KeyPress::Key::Enter;
        break;
    case Qt::Key_Escape:
        press.key = KeyPress::Key::Escape;
        break;
    case Qt::Key_Insert:
        press.key = KeyPress::Key::Insert;
        break;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        break;
    default:
        // With Ctrl the text is a control character or nothing: the key names the letter.
        if (press.control && key >= Qt::Key_A && key <= Qt::Key_Z) {
            press.key = KeyPress::Key::Character;
            press.character = static_cast<char32_t>(U'a' + (key - Qt::Key_A));
        } else if (!text.isEmpty()) {
            press.key = KeyPress::Key::Character;
            press.character = text.toStdU32String().front();
        }
        break;
    }
    return press;
}

std::optional<char32_t> KeyPressCode(int key, Qt::KeyboardModifiers modifiers,
                                     const QString& text) {
    return KeyPressCode(KeyPressOf(key, modifiers, text));
}

} // namespace vostrimel
