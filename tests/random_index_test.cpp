#include "generator/random_state.hpp"

#include <vostrimel/random_index.hpp>

#include <array>
#include <gtest/gtest.h>
#include <set>
#include <vector>

namespace vostrimel {
namespace {

// Draws made within one timer tick: the reading never moves.
constexpr std::uint64_t FrozenReading = 0x1234'5678'9abcULL;

TEST(NextRandomIndex, SuccessiveDrawsWithAFrozenTimerDifferAndCoverTheWholeRange) {
    RandomState state;
    std::array<int, 256> seen{};
    int repeats = 0;
    std::uint8_t previous = 255;
    for (int i = 0; i < 1000; ++i) {
        const std::uint8_t index = NextRandomIndex(state, FrozenReading, 39);
        ++seen[index];
        repeats += index == previous ? 1 : 0;
        previous = index;
    }
    for (std::size_t value = 0; value < 40; ++value) {
        EXPECT_GT(seen[value], 0) << "never drew " << value;
    }
    for (std::size_t value = 40; value < seen.size(); ++value) {
        EXPECT_EQ(seen[value], 0) << "drew " << value << " for max 39";
    }
    // Independent draws repeat the previous one about once in 40.
    EXPECT_LT(repeats, 60);
}

TEST(NextRandomIndex, EveryValueIsReachedWithinAFewHundredDrawsWithAFrozenTimer) {
    RandomState state;
    std::set<std::uint8_t> seen;
    int draws = 0;
    while (seen.size() < 40 && draws < 400) {
        seen.insert(NextRandomIndex(state, FrozenReading, 39));
        ++draws;
    }
    EXPECT_EQ(seen.size(), 40u) << "after " << draws << " draws";
}

// Draws as the composer makes them: a few hundred within each timer tick,
// with the composer's maxima in turn, and readings that move on by a tick of
// the clock. Within every tick the draws cover each range and spread evenly;
// a mix that let the reading decide, or that a repeated reading froze, fails.
TEST(NextRandomIndex, DrawsWithinOneTimerTickSpreadOverTheWholeRange) {
    constexpr std::array<std::uint8_t, 6> cycle = {7, 17, 39, 39, 39, 25};
    RandomState state;
    for (std::uint64_t tick = 0; tick < 50; ++tick) {
        const std::uint64_t reading = 1766000000000000000ULL + tick * 1000;
        std::array<std::array<int, 40>, 40> seen{}; // by max, by value
        std::array<int, 40> drawn{};
        for (int i = 0; i < 2400; ++i) {
            const std::uint8_t max = cycle[static_cast<std::size_t>(i) % cycle.size()];
            const std::uint8_t index = NextRandomIndex(state, reading, max);
            ASSERT_LE(index, max);
            ++seen[max][index];
            ++drawn[max];
        }
        for (const std::uint8_t max : {7, 17, 25, 39}) {
            // At least 15 draws of each value on average: none at all, or four
            // times the average, lies far outside chance.
            const int average = drawn[max] / (max + 1);
            for (std::size_t value = 0; value <= max; ++value) {
                EXPECT_GT(seen[max][value], 0)
                    << "tick " << tick << ", max " << unsigned{max} << ": never " << value;
                EXPECT_LT(seen[max][value], 4 * average)
                    << "tick " << tick << ", max " << unsigned{max} << ": " << value;
            }
        }
    }
}

// The step's mix is a bijection of 64 bits; undoing it lets a test choose the
// bits that reach the scaling. Each xor-shift and each odd multiplier is
// undone in turn.
constexpr std::uint64_t InverseOf(std::uint64_t odd) {
    std::uint64_t inverse = odd; // Newton's iteration doubles the correct bits
    for (int i = 0; i < 5; ++i) {
        inverse *= 2 - odd * inverse;
    }
    return inverse;
}

constexpr std::uint64_t UndoXorShift(std::uint64_t y, int shift) {
    std::uint64_t x = y;
    for (int s = shift; s < 64; s += shift) {
        x ^= y >> s;
    }
    return x;
}

constexpr std::uint64_t Unscramble(std::uint64_t z) {
    z = UndoXorShift(z, 31) * InverseOf(0x94d049bb133111ebULL);
    z = UndoXorShift(z, 27) * InverseOf(0xbf58476d1ce4e5b9ULL);
    return UndoXorShift(z, 30);
}

// A state whose next draw, with a timer reading of 0, scrambles into `bits`.
RandomState StateDrawing(std::uint64_t bits) {
    return {Unscramble(bits) - 0x9e3779b97f4a7c15ULL, 0};
}

TEST(NextRandomIndex, EvenlySpreadBitsGiveEveryIndexEquallyOftenAndNeverMaxPlusOne) {
    // A sanity check of the inversion: the bits chosen are the bits drawn.
    RandomState probe = StateDrawing(std::uint64_t{1} << 63);
    ASSERT_EQ(NextRandomIndex(probe, 0, 1), 1);

    // 2^24 draws that step through every value of r once, from 0 to the
    // largest, 1 - 2^-24 (the 40 bits below r all ones): each index of 0..max
    // takes its share, within one, and none lies above max. Counted in the
    // loop and checked after it, which keeps sanitized runs quick.
    for (const std::uint8_t max : {std::uint8_t{0}, std::uint8_t{1}, std::uint8_t{17},
                                   std::uint8_t{25}, std::uint8_t{39}, std::uint8_t{255}}) {
        std::array<std::uint32_t, 256> hits{};
        for (std::uint64_t r = 0; r < (1u << 24); ++r) {
            RandomState state = StateDrawing(r << 40 | 0xff'ffff'ffffULL);
            ++hits[NextRandomIndex(state, 0, max)];
        }
        const std::uint32_t share = (1u << 24) / (max + 1u);
        for (std::size_t index = 0; index < hits.size(); ++index) {
            if (index > max) {
                EXPECT_EQ(hits[index], 0u) << "max " << unsigned{max} << " gave " << index;
                continue;
            }
            EXPECT_LE(hits[index], share + 1) << "max " << unsigned{max} << ", index " << index;
            EXPECT_GE(hits[index], share) << "max " << unsigned{max} << ", index " << index;
        }
    }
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

TEST(RandomIndex, TheRealTimerStillCoversTheRange) {
    std::array<int, 256> seen{};
    for (int i = 0; i < 1000; ++i) {
        ++seen[RandomIndex(25)];
    }
    for (std::size_t value = 0; value < seen.size(); ++value) {
        if (value <= 25) {
            EXPECT_GT(seen[value], 0) << "never drew " << value;
        } else {
            EXPECT_EQ(seen[value], 0) << "drew " << value << " for max 25";
        }
    }
}

} // namespace
} // namespace vostrimel
