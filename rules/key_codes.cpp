#include "rules/key_codes.hpp"

namespace vostrimel {

std::optional<char32_t> KeyPressCode(const KeyPress& press) {
    switch (press.key) {
    case KeyPress::Key::Backspace:
        return U'\b';
    case KeyPress::Key::Enter:
        return U'\r';
    case KeyPress::Key::Escape:
        return char32_t{27};
    case KeyPress::Key::Insert:
    case KeyPress::Key::Other:
        return std::nullopt;
    case KeyPress::Key::Character:
        break;
    }
    const char32_t c = press.character;
    if (press.control && !press.alt) {
        if (c >= U'a' && c <= U'z') {
            return c - U'a' + 1;
        }
        if (c >= U'A' && c <= U'Z') {
            return c - U'A' + 1;
        }
    }
    // Shortcuts and control characters (Delete's "\x7f" among them) are no typing.
    if (press.control || press.alt || c < 0x20 || (c >= 0x7f && c < 0xa0)) {
        return std::nullopt;
    }
    return c;
}

bool IsCopyKey(const KeyPress& press) {
    if (!press.control || press.alt) {
        return false;
    }
    return press.key == KeyPress::Key::Insert ||
           (press.key == KeyPress::Key::Character &&
            (press.character == U'c' || press.character == U'C'));
}

} // namespace vostrimel
