#include "cli/options.hpp"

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

TEST(AttackOptionValues, CountIsOneToAMillionInPlainDigits) {
    const std::vector<ValueCase<std::uint32_t>> cases = {
        {"1", 1},
        {"20", 20},
        {"1000000", 1000000},
        {"007", 7},
        {"0", {}},
        {"1000001", {}},
        {"-1", {}},
        {"+5", {}},
        {" 5", {}},
        {"5 ", {}},
        {"5x", {}},
        {"x5", {}},
        {"1e3", {}},
        {"0x10", {}},
        {"", {}},
        {"4294967297", {}},
        {"99999999999999999999", {}},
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

} // namespace
} // namespace vostrimel::cli
