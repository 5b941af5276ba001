#pragma once

// The rules that every front end's handlers apply to what the user types,
// pastes or copies. Pure functions over characters, with nothing but the
// standard library, so that the window, the web page and the tests all call
// the same code.

#include <cstdint>
#include <string>
#include <string_view>

namespace vostrimel {

/// The maximum length that generating uses, read from the text of `txtMax`.
struct MaxLengthReading {
    std::int16_t value; ///< 3 to 9
    bool rewriteText;   ///< the number was clamped: the text becomes "3" or "9"
};

/// The number at the start of `text`, rounded half to even and limited to
/// 3..9: "5.5" gives 6, "12" gives 9, "" and "abc" give 3. Leading blanks are
/// skipped; reading stops at the first character that cannot continue a plain
/// decimal number. Only a clamped number rewrites the text; any other text
/// stays as it was ("5.5", " 6" and "7x" too).
MaxLengthReading ReadMaxLength(std::u32string_view text);

/// The key filter of the maximum-length box: `code` when the box takes it,
/// else 0. The box takes keys only when empty, or when it holds fewer than two
/// characters with exactly one selected; then only Backspace and "3" to "9".
char32_t FilterMaxLengthKey(char32_t code, std::size_t textLength, std::size_t selectionLength);

/// The key filter of the attack box: every key that produces a character is
/// discarded, so this is always 0. Keys that produce none never come here.
char32_t FilterAttackKey(char32_t code);

/// The attack as a text box shows it: a word joiner (U+2060) after every
/// hyphen that no break space follows, so that lines wrap at spaces only and
/// never inside a hyphen chain, as text layout would by default.
std::u32string ShownAttack(std::u32string_view attack);

/// What copying the characters from `start` to `end` (exclusive) of `shown`,
/// the attack as a box shows it, gives: that part without the word joiners of
/// ShownAttack and without break spaces, wherever they lie in it. A break
/// space is one that the composition put in for the line wrapping: a space
/// right after a hyphen, or one at the very start of the attack. Whether a
/// space at the start of the part is one is told by the character before it.
std::u32string CopiedText(std::u32string_view shown, std::size_t start, std::size_t end);

} // namespace vostrimel
