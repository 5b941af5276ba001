#include <vostrimel/utf8.hpp>

#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vostrimel {
namespace {

// Prints a byte string as hex, so a failure shows which bytes differ.
std::string Hex(std::string_view bytes) {
    static constexpr char Digits[] = "0123456789ABCDEF";
    std::string out;
    for (const char byte : bytes) {
        const auto b = static_cast<unsigned char>(byte);
        out += Digits[b >> 4];
        out += Digits[b & 0xF];
        out += ' ';
    }
    return out;
}

std::string Hex(std::u32string_view text) {
    std::string out;
    for (const char32_t c : text) {
        char code[16];
        std::snprintf(code, sizeof code, "U+%04lX ", static_cast<unsigned long>(c));
        out += code;
    }
    return out;
}

struct Encoding {
    std::u32string text;
    std::string bytes;
};

// Both directions, at each boundary between encoded lengths.
TEST(Utf8, EncodesAndDecodesEveryLengthOfSequence) {
    const std::vector<Encoding> cases = {
        {U"", ""},
        {std::u32string(1, U'\0'), std::string(1, '\0')},
        {U"Hail Punch", "Hail Punch"},
        {U"\u007F", "\x7F"},
        {U"\u0080", "\xC2\x80"},
        {U"Käse-Stoß Über", "K\xC3\xA4se-Sto\xC3\x9F \xC3\x9C"
                            "ber"},
        {U"\u07FF", "\xDF\xBF"},
        {U"\u0800", "\xE0\xA0\x80"},
        {U"\uD7FF\uE000", "\xED\x9F\xBF\xEE\x80\x80"},
        {U"\uFFFD\uFFFF", "\xEF\xBF\xBD\xEF\xBF\xBF"},
        {U"\U00010000", "\xF0\x90\x80\x80"},
        {U"\U0001F94B", "\xF0\x9F\xA5\x8B"},
        {U"\U0010FFFF", "\xF4\x8F\xBF\xBF"},
    };
    for (const auto& [text, bytes] : cases) {
        EXPECT_EQ(ToUtf8(text), bytes) << Hex(text);
        EXPECT_EQ(FromUtf8(bytes), text) << Hex(bytes);
    }
}

TEST(Utf8, EveryScalarValueSurvivesTheRoundTrip) {
    std::u32string all;
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        if (c < 0xD800 || c > 0xDFFF) {
            all += c;
        }
    }
    EXPECT_EQ(FromUtf8(ToUtf8(all)), all);
}

TEST(Utf8, ValuesThatAreNoCharacterBecomeTheReplacementCharacter) {
    const std::vector<Encoding> cases = {
        {U"a\xD800z", "a\xEF\xBF\xBDz"},
        {std::u32string(1, char32_t{0xDFFF}), "\xEF\xBF\xBD"},
        {std::u32string(1, char32_t{0x110000}), "\xEF\xBF\xBD"},
        {std::u32string(1, char32_t{0xFFFFFFFF}), "\xEF\xBF\xBD"},
    };
    for (const auto& [text, bytes] : cases) {
        EXPECT_EQ(ToUtf8(text), bytes) << Hex(text);
    }
}

struct Decoding {
    const char* name;
    std::string bytes;
    std::u32string text;
};

// Each maximal ill-formed part becomes one U+FFFD, and the next character
// starts at the first byte that did not fit.
TEST(Utf8, IllFormedInputBecomesOneReplacementPerMaximalPart) {
    const std::vector<Decoding> cases = {
        {"stray continuation", "a\x80z", U"a\uFFFDz"},
        {"two stray continuations", "\x80\xBF", U"\uFFFD\uFFFD"},
        {"lead that never leads", "\xC0\xAF", U"\uFFFD\uFFFD"},
        {"overlong two bytes", "\xC1\xBF", U"\uFFFD\uFFFD"},
        {"overlong three bytes", "\xE0\x80\xAF", U"\uFFFD\uFFFD\uFFFD"},
        {"overlong four bytes", "\xF0\x8F\xBF\xBF", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"encoded surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
        {"encoded low surrogate", "\xED\xBF\xBF", U"\uFFFD\uFFFD\uFFFD"},
        {"above U+10FFFF", "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"five-byte lead", "\xF8\x88\x80\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"byte FF",
         "\xFF"
         "a",
         U"\uFFFDa"},
        {"truncated at the end", "a\xC3", U"a\uFFFD"},
        {"truncated three bytes", "\xE2\x82", U"\uFFFD"},
        {"truncated four bytes", "\xF0\x9F\xA5", U"\uFFFD"},
        {"truncated before ASCII",
         "\xE2\x82"
         "A",
         U"\uFFFDA"},
        {"truncated before a lead", "\xC3\xC3\xA4", U"\uFFFD\u00E4"},
        {"the standard's example", "\x61\xF1\x80\x80\xE1\x80\xC2\x62\x80\x63\x80\xBF\x64",
         U"a\uFFFD\uFFFD\uFFFDb\uFFFDc\uFFFD\uFFFDd"},
    };
    for (const auto& [name, bytes, text] : cases) {
        EXPECT_EQ(FromUtf8(bytes), text) << name << ": " << Hex(bytes);
    }
}

} // namespace
} // namespace vostrimel
