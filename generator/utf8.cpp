#include "generator/utf8_encoding.hpp"

#include <vostrimel/utf8.hpp>

#include <cstdint>

// By hand because the standard library has no UTF-8 conversion left: the
// std::codecvt_utf8 facets and std::wstring_convert are deprecated since C++17
// (removed in C++26) and never replaced ill-formed input the way Unicode asks.

namespace vostrimel {
namespace {

constexpr char32_t ReplacementCharacter = U'\uFFFD';

// The bytes a lead byte starts (0 for a byte that cannot lead) and the range
// its first continuation byte must lie in: the table of well-formed byte
// sequences of the Unicode standard, which rules out overlong forms,
// surrogates and values above U+10FFFF at the second byte.
struct Lead {
    int length;
    std::uint8_t secondLow;
    std::uint8_t secondHigh;
};

Lead ClassifyLead(std::uint8_t byte) {
    if (byte < 0x80) {
        return {1, 0, 0};
    }
    if (byte >= 0xC2 && byte <= 0xDF) {
        return {2, 0x80, 0xBF};
    }
    if (byte == 0xE0) {
        return {3, 0xA0, 0xBF};
    }
    if (byte == 0xED) {
        return {3, 0x80, 0x9F};
    }
    if (byte >= 0xE1 && byte <= 0xEF) {
        return {3, 0x80, 0xBF};
    }
    if (byte == 0xF0) {
        return {4, 0x90, 0xBF};
    }
    if (byte >= 0xF1 && byte <= 0xF3) {
        return {4, 0x80, 0xBF};
    }
    if (byte == 0xF4) {
        return {4, 0x80, 0x8F};
    }
    return {0, 0, 0};
}

} // namespace

std::string ToUtf8(std::u32string_view text) {
    std::size_t bytes = 0;
    for (const char32_t c : text) {
        // U+FFFD, which stands in for what is no scalar value, takes 3.
        bytes += c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 || c > 0x10FFFF ? 3 : 4;
    }
    std::string out(bytes, '\0');
    EncodeUtf8(text, out.data());
    return out;
}

std::u32string FromUtf8(std::string_view bytes) {
    std::u32string out;
    out.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<std::uint8_t>(bytes[i]);
        const Lead kind = ClassifyLead(lead);
        if (kind.length == 1) {
            out += static_cast<char32_t>(lead);
            ++i;
            continue;
        }
        if (kind.length == 0) {
            out += ReplacementCharacter;
            ++i;
            continue;
        }
        // Each continuation byte that fits is taken; the first that does not
        // ends the ill-formed part and starts the next character.
        char32_t c = lead & (0x7F >> kind.length);
        std::size_t next = i + 1;
        int taken = 1;
        for (; taken < kind.length && next < bytes.size(); ++taken, ++next) {
            const auto byte = static_cast<std::uint8_t>(bytes[next]);
            const std::uint8_t low = taken == 1 ? kind.secondLow : 0x80;
            const std::uint8_t high = taken == 1 ? kind.secondHigh : 0xBF;
            if (byte < low || byte > high) {
                break;
            }
            c = (c << 6) | (byte & 0x3F);
        }
        out += taken == kind.length ? c : ReplacementCharacter;
        i = next;
    }
    return out;
}

} // namespace vostrimel
