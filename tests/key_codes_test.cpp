#include "window/key_codes.hpp"

#include <QKeySequence>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace vostrimel {
namespace {

struct KeyCase {
    int key;
    Qt::KeyboardModifiers modifiers;
    QString text;
    std::optional<char32_t> code;
};

TEST(KeyPressCode, CharacterKeysGiveTheirCodesAndOtherKeysNone) {
    const auto none = std::optional<char32_t>();
    const Qt::KeyboardModifiers plain = Qt::NoModifier;
    const std::vector<KeyCase> cases = {
        {Qt::Key_A, plain, QStringLiteral("a"), U'a'},
        {Qt::Key_A, Qt::ShiftModifier, QStringLiteral("A"), U'A'},
        {Qt::Key_5, plain, QStringLiteral("5"), U'5'},
        {Qt::Key_5, Qt::KeypadModifier, QStringLiteral("5"), U'5'},
        {Qt::Key_Space, plain, QStringLiteral(" "), U' '},
        {Qt::Key_Adiaeresis, plain, QStringLiteral("ä"), U'ä'},
        {Qt::Key_Backspace, plain, QStringLiteral("\b"), U'\b'},
        {Qt::Key_Return, plain, QStringLiteral("\r"), U'\r'},
        {Qt::Key_Enter, Qt::KeypadModifier, QStringLiteral("\r"), U'\r'},
        {Qt::Key_Escape, plain, QStringLiteral("\x1b"), char32_t{27}},
        {Qt::Key_A, Qt::ControlModifier, QStringLiteral("\x01"), char32_t{1}},
        {Qt::Key_C, Qt::ControlModifier, QStringLiteral("\x03"), char32_t{3}},
        {Qt::Key_C, Qt::ControlModifier, QStringLiteral("c"), char32_t{3}},
        {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, QString(), char32_t{26}},
        {Qt::Key_Tab, plain, QStringLiteral("\t"), none},
        {Qt::Key_Backtab, Qt::ShiftModifier, QString(), none},
        {Qt::Key_Delete, plain, QStringLiteral("\x7f"), none},
        {Qt::Key_Left, plain, QString(), none},
        {Qt::Key_Home, plain, QString(), none},
        {Qt::Key_End, plain, QString(), none},
        {Qt::Key_F5, plain, QString(), none},
        {Qt::Key_Shift, Qt::ShiftModifier, QString(), none},
        {Qt::Key_Insert, Qt::ControlModifier, QString(), none},
        {Qt::Key_Insert, Qt::ShiftModifier, QString(), none},
        {Qt::Key_X, Qt::AltModifier, QStringLiteral("x"), none},
        {Qt::Key_1, Qt::ControlModifier, QStringLiteral("1"), none},
    };
    for (const KeyCase& row : cases) {
        EXPECT_EQ(KeyPressCode(row.key, row.modifiers, row.text), row.code)
            << "key " << QKeySequence(row.key).toString().toStdString() << " text "
            << row.text.toStdString();
    }
}

} // namespace
} // namespace vostrimel
