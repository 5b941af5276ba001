#include "rules/key_codes.hpp"

#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace vostrimel {
namespace {

struct PressCase {
    KeyPress press;
    std::optional<char32_t> code;
};

// The front ends' own tests (key_codes_test, the browser test) check how they
// describe their toolkit's key events; this is the rule they share.
TEST(KeyPressCode, CharacterKeysGiveTheirCodesAndOtherKeysNone) {
    using Key = KeyPress::Key;
    const auto none = std::optional<char32_t>();
    const auto typed = [](char32_t c) { return KeyPress{Key::Character, c, false, false}; };
    const auto withControl = [](char32_t c) { return KeyPress{Key::Character, c, true, false}; };
    const auto withAlt = [](char32_t c) { return KeyPress{Key::Character, c, false, true}; };
    const std::vector<PressCase> cases = {
        {typed(U'a'), U'a'},
        {typed(U'A'), U'A'},
        {typed(U'5'), U'5'},
        {typed(U' '), U' '},
        {typed(U'ä'), U'ä'},
        {typed(U'€'), U'€'},
        {typed(U'\U0001F600'), U'\U0001F600'},
        {typed(U'\u00a0'), U'\u00a0'},
        {{Key::Backspace}, U'\b'},
        {{Key::Enter}, U'\r'},
        {{Key::Escape}, char32_t{27}},
        {{Key::Enter, 0, true, false}, U'\r'},
        {withControl(U'a'), char32_t{1}},
        {withControl(U'C'), char32_t{3}},
        {withControl(U'z'), char32_t{26}},
        {withControl(U'Z'), char32_t{26}},
        {withControl(U'1'), none},
        {withControl(U'ä'), none},
        {withControl(U'@'), none},
        {withControl(U'['), none},
        {withControl(U'`'), none},
        {withAlt(U'x'), none},
        {KeyPress{Key::Character, U'c', true, true}, none}, // AltGr on Windows, Ctrl+Alt
        {KeyPress{Key::Character, U'@', true, true}, none},
        {typed(U'\t'), none},
        {typed(U'\x7f'), none},
        {typed(U'\x1b'), none},
        {typed(U'\x9f'), none},
        {typed(0), none},
        {{Key::Other}, none},
        {{Key::Other, U'a', false, false}, none},
    };
    for (const PressCase& row : cases) {
        EXPECT_EQ(KeyPressCode(row.press), row.code)
            << "key " << static_cast<int>(row.press.key) << " character U+" << std::hex
            << static_cast<unsigned>(row.press.character) << " control " << row.press.control
            << " alt " << row.press.alt;
    }
}

TEST(IsCopyKey, CtrlCAndCtrlInsertWithoutAlt) {
    using Key = KeyPress::Key;
    const std::vector<std::pair<KeyPress, bool>> cases = {
        {{Key::Character, U'c', true, false}, true},  {{Key::Character, U'C', true, false}, true},
        {{Key::Insert, 0, true, false}, true},        {{Key::Character, U'c', false, false}, false},
        {{Key::Character, U'c', true, true}, false}, // AltGr on Windows
        {{Key::Insert, 0, false, false}, false},     // Insert alone, Shift+Insert pastes
        {{Key::Character, U'v', true, false}, false}, {{Key::Character, U'x', true, false}, false},
        {{Key::Character, U'a', true, false}, false}, {{Key::Other, U'c', true, false}, false},
    };
    for (const auto& [press, copies] : cases) {
        EXPECT_EQ(IsCopyKey(press), copies)
            << "key " << static_cast<int>(press.key) << " character U+" << std::hex
            << static_cast<unsigned>(press.character) << " control " << press.control << " alt "
            << press.alt;
        if (copies) {
            EXPECT_EQ(KeyPressCode(press).value_or(0), press.key == Key::Insert ? 0u : 3u)
                << "a copy key types Ctrl+C's code, or nothing";
        }
    }
}

} // namespace
} // namespace vostrimel
