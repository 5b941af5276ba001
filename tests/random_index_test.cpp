#include "generator/random_index.hpp"

#include <array>
#include <gtest/gtest.h>
#include <set>

namespace vostrimel {
namespace {

// Every draw of a test made within one timer tick: the reading never moves.
class FrozenTimer : public ::testing::Test {
protected:
    void SetUp() override {
        SetTimerSource([]() -> std::uint64_t { return 0x1234'5678'9abcULL; });
    }
    void TearDown() override { SetTimerSource(nullptr); }
};

TEST_F(FrozenTimer, SuccessiveDrawsDifferAndCoverTheWholeRange) {
    std::array<int, 40> seen{};
    int repeats = 0;
    std::uint8_t previous = 255;
    for (int i = 0; i < 1000; ++i) {
        const std::uint8_t index = RandomIndex(39);
        ASSERT_LE(index, 39);
        ++seen[index];
        repeats += index == previous ? 1 : 0;
        previous = index;
    }
    for (std::size_t value = 0; value < seen.size(); ++value) {
        EXPECT_GT(seen[value], 0) << "never drew " << value;
    }
    // Independent draws repeat the previous one about once in 40.
    EXPECT_LT(repeats, 60);
}

TEST_F(FrozenTimer, EveryValueIsReachedWithinAFewHundredDraws) {
    std::set<std::uint8_t> seen;
    int draws = 0;
    while (seen.size() < 40 && draws < 400) {
        seen.insert(RandomIndex(39));
        ++draws;
    }
    EXPECT_EQ(seen.size(), 40u) << "after " << draws << " draws";
}

TEST(RandomIndex, ZeroAlwaysGivesZeroAndOneSplitsEvenly) {
    int ones = 0;
    for (int i = 0; i < 10000; ++i) {
        ASSERT_EQ(RandomIndex(0), 0);
        const std::uint8_t coin = RandomIndex(1);
        ASSERT_LE(coin, 1);
        ones += coin;
    }
    EXPECT_GT(ones, 4600);
    EXPECT_LT(ones, 5400);
}

TEST(RandomIndex, AFreeRunningTimerStillCoversTheRange) {
    std::set<std::uint8_t> seen;
    for (int i = 0; i < 1000; ++i) {
        const std::uint8_t index = RandomIndex(25);
        ASSERT_LE(index, 25);
        seen.insert(index);
    }
    EXPECT_EQ(seen.size(), 26u);
}

TEST(ScaleToIndex, TheLargestDrawStaysBelowMaxPlusOneForEveryMax) {
    // All bits set make r = 1 - 2^-24, the largest value a draw can give.
    for (unsigned max = 0; max <= 255; ++max) {
        const auto top = static_cast<std::uint8_t>(max);
        EXPECT_EQ(ScaleToIndex(~0ULL, top), top) << max;
        EXPECT_EQ(ScaleToIndex(0, top), 0) << max;
    }
    // The bottom 40 bits are not used: they could round r up to 1.
    EXPECT_EQ(ScaleToIndex(0xffffff0000000000ULL, 39), 39);
    EXPECT_EQ(ScaleToIndex(0x000000ffffffffffULL, 39), 0);
    // Halfway lands on the upper half of an even range.
    EXPECT_EQ(ScaleToIndex(0x8000000000000000ULL, 1), 1);
    EXPECT_EQ(ScaleToIndex(0x7fffffffffffffffULL, 1), 0);
}

} // namespace
} // namespace vostrimel
