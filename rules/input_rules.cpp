#include "rules/input_rules.hpp"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string_view>

namespace vostrimel {
namespace {

constexpr char32_t Backspace = 8;
constexpr char32_t WordJoiner = 0x2060;

bool IsBlank(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\n' || c == U'\r';
}

bool InPlainNumber(char32_t c) {
    return (c >= U'0' && c <= U'9') || c == U'.';
}

// The value of `number`, ASCII digits and points, read up to where it stops
// being a plain decimal number; 0 when it starts with none. A value too large
// for a double is infinite, one too small to tell from 0 is 0.
double PlainDecimalValue(const std::string& number) {
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    // from_chars reads without looking at the locale, and in fixed notation
    // takes no exponent or hex.
    double value = 0;
    const std::from_chars_result read = std::from_chars(
        number.data(), number.data() + number.size(), value, std::chars_format::fixed);
    if (read.ec == std::errc::result_out_of_range) {
        // Beyond a double either way: too small only when its whole part is
        // all zeros ("0.000…1", about 0), else too large.
        const std::string_view whole = std::string_view(number).substr(0, number.find('.'));
        const bool belowOne = whole.find_first_not_of('0') == std::string_view::npos;
        return belowOne ? 0.0 : std::numeric_limits<double>::infinity();
    }
    return value;
#else
    // Standard libraries without a floating-point from_chars (libc++ before
    // 20, emscripten's among them): strtod, given the point the C locale uses.
    std::string localised = number;
    const char point = *std::localeconv()->decimal_point;
    std::replace(localised.begin(), localised.end(), '.', point);
    errno = 0;
    const double value = std::strtod(localised.c_str(), nullptr);
    return errno == ERANGE && value > 1 ? std::numeric_limits<double>::infinity() : value;
#endif
}

// Whether the space at `at` is one that the composition inserted: at the
// start of the attack, or after a hyphen (word joiners aside).
bool IsBreakSpace(std::u32string_view shown, std::size_t at) {
    if (shown[at] != U' ') {
        return false;
    }
    while (at > 0 && shown[at - 1] == WordJoiner) {
        --at;
    }
    return at == 0 || shown[at - 1] == U'-';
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
    std::string number; // the ASCII digits and points that follow
    while (at < text.size() && InPlainNumber(text[at])) {
        number += static_cast<char>(text[at]);
        ++at;
    }
    const double value = PlainDecimalValue(number);
    // Half to even is the default rounding mode; far outside 3..9 any value
    // clamps alike, so numbers beyond 16 bits need no error of their own.
    const double rounded = std::nearbyint(negative ? -value : value);
    const auto used = static_cast<std::int16_t>(std::clamp(rounded, 3.0, 9.0));
    const bool clamped = rounded < 3 || rounded > 9;
    return {used, clamped};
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

std::u32string ShownAttack(std::u32string_view attack) {
    std::u32string shown;
    shown.reserve(attack.size() * 2);
    for (std::size_t i = 0; i < attack.size(); ++i) {
        shown += attack[i];
        if (attack[i] == U'-' && i + 1 < attack.size() && attack[i + 1] != U' ') {
            shown += WordJoiner;
        }
    }
    return shown;
}

std::u32string CopiedText(std::u32string_view shown, std::size_t start, std::size_t end) {
    end = std::min(end, shown.size());
    std::u32string copied;
    for (std::size_t at = std::min(start, end); at < end; ++at) {
        if (shown[at] != WordJoiner && !IsBreakSpace(shown, at)) {
            copied += shown[at];
        }
    }
    return copied;
}

} // namespace vostrimel
