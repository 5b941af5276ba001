// Any bytes pasted into the maximum-length box, read as UTF-8 (invalid
// sequences included) and as raw code points: the reading is always 3 to 9,
// asks for a rewrite only when it clamped (to 3 or 9), and never crashes or
// overflows.
#include "rules/input_rules.hpp"

#include <vostrimel/utf8.hpp>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

void Check(const std::u32string& text) {
    const vostrimel::MaxLengthReading reading = vostrimel::ReadMaxLength(text);
    if (reading.value < 3 || reading.value > 9) {
        std::abort();
    }
    if (reading.rewriteText && reading.value != 3 && reading.value != 9) {
        std::abort();
    }
    // A text that is exactly one digit from 3 to 9 stands as it is.
    if (text.size() == 1 && text[0] >= U'3' && text[0] <= U'9' &&
        (reading.rewriteText || reading.value != static_cast<int>(text[0] - U'0'))) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Check(vostrimel::FromUtf8(std::string_view(reinterpret_cast<const char*>(data), size)));

    std::u32string codePoints(size / 4, U'\0');
    std::memcpy(codePoints.data(), data, codePoints.size() * 4);
    Check(codePoints);
    return 0;
}
