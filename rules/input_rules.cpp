#include "rules/input_rules.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

namespace vostrimel {
namespace {

constexpr char32_t Backspace = 8;

bool IsBlank(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\n' || c == U'\r';
}

bool InPlainNumber(char32_t c) {
    return (c >= U'0' && c <= U'9') || c == U'.';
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
    // The ASCII digits and point that follow; from_chars reads them without
    // looking at the locale, and in fixed notation takes no exponent or hex.
    std::string number;
    while (at < text.size() && InPlainNumber(text[at])) {
        number += static_cast<char>(text[at]);
        ++at;
    }
    double value = 0;
    const std::from_chars_result read = std::from_chars(
        number.data(), number.data() + number.size(), value, std::chars_format::fixed);
    if (read.ec == std::errc::result_out_of_range) {
        // Beyond a double either way: too small only when its whole part is
        // all zeros ("0.000…1", about 0), else too large.
        const std::string_view whole = std::string_view(number).substr(0, number.find('.'));
        const bool belowOne = whole.find_first_not_of('0') == std::string_view::npos;
        value = belowOne ? 0.0 : std::numeric_limits<double>::infinity();
    }
    // Half to even is the default rounding mode; far outside 3..9 any value
    // clamps alike, so numbers beyond 16 bits need no error of their own.
    const double rounded = std::nearbyint(negative ? -value : value);
    const auto used = static_cast<std::int16_t>(std::clamp(rounded, 3.0, 9.0));
    const bool isThatDigit = text.size() == 1 && text[0] == static_cast<char32_t>(U'0' + used);
    return {used, !isThatDigit};
}

char32_t FilterMaxLengthKey(char32_t code, std::size_t textLength, std::size_t selectionLength) {
    const bool takesKeys = textLength == 0 || (textLength < 2 && selectionLength == 1);
    if (takesKeys && (code == Backspace || (code >= U'3' && code <= U'9'))) {
        return code;
    }
    return 0;
}

char32_t FilterAttackKey(char32_t) {
    return 0;
}

std::u32string CopiedText(std::u32string_view shown) {
    std::u32string copied;
    copied.reserve(shown.size());
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (!(shown[i] == U' ' && i > 0 && shown[i - 1] == U'-')) {
            copied += shown[i];
        }
    }
    return copied;
}

} // namespace vostrimel
