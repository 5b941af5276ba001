#include "cli/options.hpp"
#include "cli/quoted.hpp"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace vostrimel::cli {
namespace {

template <typename T>
struct ValueCase {
    std::string text;
    std::optional<T> value; ///< nothing: the option does not take this text
};

TEST(AttackOptionValues, CountIsAnyPositive64BitNumberInPlainDigits) {
    const std::vector<ValueCase<std::uint64_t>> cases = {
        {"1", 1},
        {"20", 20},
        {"1000000", 1000000},
        {"1000001", 1000001},
        {"4294967297", 4294967297},
        {"18446744073709551615", 18446744073709551615u},
        {"007", 7},
        {"0", {}},
        {"000", {}},
        {"18446744073709551616", {}},
        {"99999999999999999999", {}},
        {"-1", {}},
        {"+5", {}},
        {" 5", {}},
        {"5 ", {}},
        {"5x", {}},
        {"x5", {}},
        {"1e3", {}},
        {"0x10", {}},
        {"", {}},
        {"٥", {}},
        {"1.0", {}},
    };
    for (const auto& row : cases) {
        EXPECT_EQ(ParseCount(row.text), row.value) << "'" << row.text << "'";
    }
}

TEST(AttackOptionValues, MaxLengthIsThreeToNine) {
    const std::vector<ValueCase<std::int16_t>> cases = {
        {"3", 3},  {"9", 9},   {"5", 5},      {"09", 9},   {"2", {}}, {"10", {}},
        {"0", {}}, {"-3", {}}, {"65539", {}}, {"5.5", {}}, {"", {}},  {"nine", {}},
    };
    for (const auto& row : cases) {
        EXPECT_EQ(ParseMaxLength(row.text), row.value) << "'" << row.text << "'";
    }
}

TEST(AttackOptionValues, LanguageIsEnOrDe) {
    const std::vector<ValueCase<WordLanguage>> cases = {
        {"en", WordLanguage::English},
        {"de", WordLanguage::German},
        {"EN", {}},
        {"De", {}},
        {"english", {}},
        {"deu", {}},
        {"", {}},
        {"fr", {}},
        {"e", {}},
    };
    for (const auto& row : cases) {
        EXPECT_EQ(ParseLanguage(row.text), row.value) << "'" << row.text << "'";
    }
}

TEST(AttackOptionValues, SeedIsAnyUnsigned64BitNumber) {
    const std::vector<ValueCase<std::uint64_t>> cases = {
        {"0", 0},
        {"42", 42},
        {"18446744073709551615", 18446744073709551615u},
        {"18446744073709551616", {}},
        {"-1", {}},
        {"+1", {}},
        {"0x2a", {}},
        {"42 ", {}},
        {"", {}},
        {"seed", {}},
    };
    for (const auto& row : cases) {
        EXPECT_EQ(ParseSeed(row.text), row.value) << "'" << row.text << "'";
    }
}

TEST(QuotedArgument, ShowsControlsBidirectionalControlsAndBytesThatAreNoUtf8AsEscapes) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "''"},
        {"abc 12", "'abc 12'"},
        {"K\xC3\xA4se \xE2\x82\xAC \xF0\x9F\x98\x80",
         "'K\xC3\xA4se \xE2\x82\xAC \xF0\x9F\x98\x80'"},
        {"it's", R"('it\'s')"},
        {R"(a\b)", R"('a\\b')"},
        {"\a\b\f\n\r\t\v", R"('\a\b\f\n\r\t\v')"},
        {"\x1B[2J", R"('\033[2J')"},
        {std::string("\0x", 2), R"('\000x')"},
        {"\x01\x1F\x7F", R"('\001\037\177')"},
        {"\xC2\x85\xC2\x9B", R"('\302\205\302\233')"}, // C1 controls: NEL, CSI
        {"\xC2\xA0", "'\xC2\xA0'"},                    // no-break space: shown
        {"\xFF\xFE", R"('\377\376')"},
        {"K\xC3se", R"('K\303se')"},                   // a lead byte without its continuation
        {"\xC3", R"('\303')"},                         // the same at the end
        {"\xA4", R"('\244')"},                         // a stray continuation byte
        {"\xC0\xAF", R"('\300\257')"},                 // an overlong "/"
        {"\xED\xA0\x80", R"('\355\240\200')"},         // an encoded surrogate
        {"\xF4\x90\x80\x80", R"('\364\220\200\200')"}, // above U+10FFFF
        {"\xE2\x82", R"('\342\202')"},                 // a truncated sequence
        // What reorders or breaks the line a terminal shows: the bidirectional
        // marks, embeddings, overrides and isolates, the line and paragraph
        // separators.
        {"\xD8\x9C", R"('\330\234')"},               // U+061C arabic letter mark
        {"a\xE2\x80\x8E-z", R"('a\342\200\216-z')"}, // U+200E left-to-right mark
        {"\xE2\x80\x8F", R"('\342\200\217')"},       // U+200F right-to-left mark
        {"\xE2\x80\xAA", R"('\342\200\252')"},       // U+202A left-to-right embedding
        {"\xE2\x80\xAB", R"('\342\200\253')"},       // U+202B
        {"\xE2\x80\xAC", R"('\342\200\254')"},       // U+202C pop directional formatting
        {"\xE2\x80\xAD", R"('\342\200\255')"},       // U+202D
        {"photo\xE2\x80\xAEgpj.exe",
         R"('photo\342\200\256gpj.exe')"},           // U+202E right-to-left override
        {"\xE2\x81\xA6", R"('\342\201\246')"},       // U+2066 left-to-right isolate
        {"\xE2\x81\xA7", R"('\342\201\247')"},       // U+2067
        {"\xE2\x81\xA8", R"('\342\201\250')"},       // U+2068
        {"\xE2\x81\xA9", R"('\342\201\251')"},       // U+2069 pop directional isolate
        {"1\xE2\x80\xA8 2", R"('1\342\200\250 2')"}, // U+2028 line separator
        {"\xE2\x80\xA9", R"('\342\200\251')"},       // U+2029 paragraph separator
        // Their neighbours U+061B, U+200D, U+202F, U+2065 and U+206A are shown.
        {"\xD8\x9B\xE2\x80\x8D\xE2\x80\xAF\xE2\x81\xA5\xE2\x81\xAA",
         "'\xD8\x9B\xE2\x80\x8D\xE2\x80\xAF\xE2\x81\xA5\xE2\x81\xAA'"},
    };
    for (const auto& [argument, quoted] : cases) {
        EXPECT_EQ(Quoted(argument), quoted) << argument;
    }
}

} // namespace
} // namespace vostrimel::cli
