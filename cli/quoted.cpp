#include "cli/quoted.hpp"

namespace vostrimel::cli {
namespace {

bool IsContinuation(unsigned char byte, unsigned char lowest = 0x80, unsigned char highest = 0xBF) {
    return byte >= lowest && byte <= highest;
}

// The length of the well-formed UTF-8 sequence at the start of `text`, or 0
// (the ranges of the Unicode standard's table 3-7: no overlong form, no
// surrogate, nothing above U+10FFFF).
std::size_t SequenceLength(std::string_view text) {
    const auto byte = [&](std::size_t i) {
        return i < text.size() ? static_cast<unsigned char>(text[i]) : 0;
    };
    const unsigned char lead = byte(0);
    if (lead < 0x80) {
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        return IsContinuation(byte(1)) ? 2 : 0;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        const unsigned char lowest = lead == 0xE0 ? 0xA0 : 0x80;
        const unsigned char highest = lead == 0xED ? 0x9F : 0xBF;
        return IsContinuation(byte(1), lowest, highest) && IsContinuation(byte(2)) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        const unsigned char lowest = lead == 0xF0 ? 0x90 : 0x80;
        const unsigned char highest = lead == 0xF4 ? 0x8F : 0xBF;
        return IsContinuation(byte(1), lowest, highest) && IsContinuation(byte(2)) &&
                       IsContinuation(byte(3))
                   ? 4
                   : 0;
    }
    return 0;
}

// The code point of the well-formed sequence of `length` bytes at the start
// of `text`.
char32_t CodePoint(std::string_view text, std::size_t length) {
    const auto lead = static_cast<unsigned char>(text[0]);
    if (length == 1) {
        return lead;
    }
    char32_t codePoint = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        codePoint = (codePoint << 6) | (static_cast<unsigned char>(text[i]) & 0x3F);
    }
    return codePoint;
}

// Characters beyond ASCII that a terminal does not show as themselves: the
// C1 controls, the bidirectional marks, embeddings, overrides and isolates,
// which reorder the rest of the line, and the line and paragraph separators,
// which break it.
bool ReordersOrBreaksTheLine(char32_t codePoint) {
    return (codePoint >= 0x80 && codePoint <= 0x9F) || codePoint == 0x061C || codePoint == 0x200E ||
           codePoint == 0x200F || codePoint == 0x2028 || codePoint == 0x2029 ||
           (codePoint >= 0x202A && codePoint <= 0x202E) ||
           (codePoint >= 0x2066 && codePoint <= 0x2069);
}

void AppendOctal(std::string& out, unsigned char byte) {
    out += '\\';
    out += static_cast<char>('0' + (byte >> 6));
    out += static_cast<char>('0' + ((byte >> 3) & 7));
    out += static_cast<char>('0' + (byte & 7));
}

// The escape of an ASCII control character, or nothing for one shown in octal.
char EscapeLetter(unsigned char byte) {
    switch (byte) {
    case '\a':
        return 'a';
    case '\b':
        return 'b';
    case '\f':
        return 'f';
    case '\n':
        return 'n';
    case '\r':
        return 'r';
    case '\t':
        return 't';
    case '\v':
        return 'v';
    default:
        return 0;
    }
}

} // namespace

std::string Quoted(std::string_view argument) {
    std::string out = "'";
    for (std::size_t at = 0; at < argument.size();) {
        const auto byte = static_cast<unsigned char>(argument[at]);
        const std::size_t length = SequenceLength(argument.substr(at));
        if (length == 0) {
            AppendOctal(out, byte);
            ++at;
        } else if (length > 1 && ReordersOrBreaksTheLine(CodePoint(argument.substr(at), length))) {
            for (std::size_t i = 0; i < length; ++i) {
                AppendOctal(out, static_cast<unsigned char>(argument[at + i]));
            }
            at += length;
        } else if (byte == '\'' || byte == '\\') {
            out += '\\';
            out += static_cast<char>(byte);
            ++at;
        } else if (byte < 0x20 || byte == 0x7F) {
            if (const char letter = EscapeLetter(byte)) {
                out += '\\';
                out += letter;
            } else {
                AppendOctal(out, byte);
            }
            ++at;
        } else {
            out.append(argument.substr(at, length));
            at += length;
        }
    }
    out += '\'';
    return out;
}

} // namespace vostrimel::cli
