#pragma once

// UTF-8 encoding, for ToUtf8 and for writing attacks out. Not installed.

#include <string>
#include <string_view>

namespace vostrimel {

// `text` in UTF-8, written from `out` on (at most four bytes a character);
// returns where it ends. A value that is no Unicode scalar value (a
// surrogate, or anything above U+10FFFF) becomes U+FFFD.
inline char* EncodeUtf8(std::u32string_view text, char* out) {
    const auto put = [&out](char32_t byte) { *out++ = static_cast<char>(byte); };
    for (char32_t c : text) {
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            c = U'\uFFFD';
        }
        if (c < 0x80) {
            put(c);
        } else if (c < 0x800) {
            put(0xC0 | (c >> 6));
            put(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            put(0xE0 | (c >> 12));
            put(0x80 | ((c >> 6) & 0x3F));
            put(0x80 | (c & 0x3F));
        } else {
            put(0xF0 | (c >> 18));
            put(0x80 | ((c >> 12) & 0x3F));
            put(0x80 | ((c >> 6) & 0x3F));
            put(0x80 | (c & 0x3F));
        }
    }
    return out;
}

} // namespace vostrimel
