#include <vostrimel/attack_composer.hpp>
#include <vostrimel/seeded_draw.hpp>
#include <vostrimel/word_tables.hpp>

#include <array>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace vostrimel {
namespace {

std::vector<unsigned> Draw(std::uint64_t seed, const std::vector<std::uint8_t>& maxima) {
    SeededDraw draw(seed);
    std::vector<unsigned> out;
    for (const std::uint8_t max : maxima) {
        out.push_back(draw(max));
    }
    return out;
}

// The promise made to every caller: these numbers for these seeds, on every
// platform and build. They were computed apart from this code, by a separate
// script of the same algorithm; a change here changes every seeded run.
TEST(SeededDraw, GivesThePinnedDrawsForASeed) {
    const std::vector<std::uint8_t> maxima = {7, 17, 39, 39, 39, 25, 255, 0, 1, 2, 3, 100};
    EXPECT_EQ(Draw(0, maxima), (std::vector<unsigned>{7, 7, 1, 38, 4, 8, 44, 0, 0, 2, 1, 76}));
    EXPECT_EQ(Draw(42, maxima), (std::vector<unsigned>{5, 2, 11, 13, 1, 22, 55, 0, 0, 1, 0, 49}));
    EXPECT_EQ(Draw(std::numeric_limits<std::uint64_t>::max(), maxima),
              (std::vector<unsigned>{7, 16, 8, 17, 28, 21, 241, 0, 1, 0, 0, 81}));
}

TEST(SeededDraw, DrawsStayInRangeAndTakeEqualShares) {
    SeededDraw draw(7);
    for (const std::uint8_t max : {std::uint8_t{0}, std::uint8_t{1}, std::uint8_t{25},
                                   std::uint8_t{39}, std::uint8_t{255}}) {
        std::array<int, 256> hits{};
        const int perValue = 2000;
        for (int i = 0; i < perValue * (max + 1); ++i) {
            const std::uint8_t index = draw(max);
            ASSERT_LE(index, max);
            ++hits[index];
        }
        // Far outside chance: 2000 draws a value spread by about 45.
        for (int value = 0; value <= max; ++value) {
            EXPECT_GT(hits[value], perValue - 250) << "max " << int{max} << ", value " << value;
            EXPECT_LT(hits[value], perValue + 250) << "max " << int{max} << ", value " << value;
        }
    }
}

TEST(SeededDraw, TheSameSeedGivesTheSameAttacksAndAnotherSeedOthers) {
    WordTables tables;
    FillWordLists(tables, WordLanguage::German);
    const auto attacks = [&tables](std::uint64_t seed) {
        SeededDraw draw(seed);
        std::vector<std::u32string> out;
        for (int i = 0; i < 20; ++i) {
            out.push_back(ComposeAttack(tables, 9, i % 2 == 0, draw));
        }
        return out;
    };
    EXPECT_EQ(attacks(1), attacks(1));
    EXPECT_NE(attacks(1), attacks(2));
}

} // namespace
} // namespace vostrimel
