// The maximum-length box driven by typing alone: each step of three bytes
// places the caret or a selection (start, length) and presses a key, which
// goes through the box's key filter and, when kept, acts as in a text box.
// After every step the box holds one digit from 3 to 9 or nothing.
#include "rules/input_rules.hpp"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// The keys a person can type: every byte, with a few codes made common.
char32_t KeyFromByte(std::uint8_t byte) {
    switch (byte % 16) {
    case 0:
        return U'\b';
    case 1:
        return static_cast<char32_t>(U'0' + byte % 10);
    case 2:
        return U'\r';
    default:
        return byte;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The box starts with its design value, or empty.
    std::u32string text = size > 0 && data[0] % 2 == 1 ? U"" : U"9";
    for (std::size_t at = 1; at + 3 <= size; at += 3) {
        const std::size_t start = data[at] % (text.size() + 1);
        const std::size_t length = data[at + 1] % (text.size() - start + 1);
        const char32_t key = KeyFromByte(data[at + 2]);
        const char32_t kept = vostrimel::FilterMaxLengthKey(key, text.size(), length);
        if (kept == U'\b') {
            if (length > 0) {
                text.erase(start, length);
            } else if (start > 0) {
                text.erase(start - 1, 1);
            }
        } else if (kept != 0) {
            text.replace(start, length, 1, kept);
        }
        const bool oneDigit = text.size() == 1 && text[0] >= U'3' && text[0] <= U'9';
        if (!text.empty() && !oneDigit) {
            std::abort();
        }
    }
    return 0;
}
