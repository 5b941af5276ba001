#include "window/input_rules.hpp"

#include <algorithm>

namespace vostrimel {
namespace {

constexpr char32_t Backspace = 8;

bool IsBlank(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\n' || c == U'\r';
}
bool IsDigit(char32_t c) {
    return c >= U'0' && c <= U'9';
}

} // namespace

MaxLengthReading ReadMaxLength(std::u32string_view text) {
    std::size_t at = 0;
    while (at < text.size() && IsBlank(text[at])) {
        ++at;
    }
    bool negative = false;
    if (at < text.size() && (text[at] == U'+' || text[at] == U'-')) {
        negative = text[at] == U'-';
        ++at;
    }
    // Anything above this is far outside 3..9 and clamps like 10 would; the
    // cap keeps a pasted number of any length from overflowing.
    constexpr std::int64_t Huge = 1'000'000;
    std::int64_t whole = 0;
    while (at < text.size() && IsDigit(text[at])) {
        whole = std::min(Huge, whole * 10 + (text[at] - U'0'));
        ++at;
    }
    // Round half to even: only the first fraction digit, and whether any
    // non-zero digit follows it, decide.
    if (at < text.size() && text[at] == U'.') {
        ++at;
        int firstDigit = 0;
        bool restNonZero = false;
        if (at < text.size() && IsDigit(text[at])) {
            firstDigit = static_cast<int>(text[at] - U'0');
            ++at;
        }
        while (at < text.size() && IsDigit(text[at])) {
            restNonZero = restNonZero || text[at] != U'0';
            ++at;
        }
        const bool roundUp = firstDigit > 5 || (firstDigit == 5 && (restNonZero || whole % 2 == 1));
        whole += roundUp ? 1 : 0;
    }
    const std::int64_t value = negative ? -whole : whole;
    if (value < 3) {
        return {3, true};
    }
    if (value > 9) {
        return {9, true};
    }
    return {static_cast<std::int16_t>(value), false};
}

char32_t FilterMaxLengthKey(char32_t code, std::size_t textLength, std::size_t selectionLength) {
    const bool takesKeys = textLength == 0 || (textLength < 2 && selectionLength == 1);
    if (takesKeys && (code == Backspace || (code >= U'3' && code <= U'9'))) {
        return code;
    }
    return 0;
}

} // namespace vostrimel
