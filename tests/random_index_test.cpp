#include "generator/random_index_internal.hpp"

#include <vostrimel/random_index.hpp>

#include <array>
#include <gtest/gtest.h>
#include <set>
#include <vector>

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

TEST(ScaleToIndex, EvenlySpreadBitsGiveEveryIndexEquallyOftenAndNeverMaxPlusOne) {
    // 2^24 draws that step through every value of r once, from 0 to the
    // largest, 1 - 2^-24: each index of 0..max takes its share, within one.
    for (const std::uint8_t max : {std::uint8_t{0}, std::uint8_t{1}, std::uint8_t{17},
                                   std::uint8_t{25}, std::uint8_t{39}, std::uint8_t{255}}) {
        std::vector<std::uint32_t> hits(max + 1u, 0);
        for (std::uint64_t r = 0; r < (1u << 24); ++r) {
            const std::uint8_t index = ScaleToIndex(r << 40 | 0xff'ffff'ffffULL, max);
            ASSERT_LE(index, max) << "r = " << r;
            ++hits[index];
        }
        const std::uint32_t share = (1u << 24) / (max + 1u);
        for (const std::uint32_t count : hits) {
            EXPECT_LE(count, share + 1) << "max " << unsigned{max};
            EXPECT_GE(count, share) << "max " << unsigned{max};
        }
    }
}

} // namespace
} // namespace vostrimel
