#include <vostrimel/seeded_draw.hpp>

namespace vostrimel {
namespace {

// SplitMix64 (Steele, Lea and Flood 2014): a Weyl sequence through a 64-bit
// finaliser; the top 32 bits of each output are used.
std::uint32_t NextBits(std::uint64_t& state) {
    state += 0x9e3779b97f4a7c15ULL;
    std::uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return static_cast<std::uint32_t>((z ^ (z >> 31)) >> 32);
}

} // namespace

SeededDraw::SeededDraw(std::uint64_t seed) : state(seed) {}

// Lemire's multiply-and-shift with rejection ("Fast random integer generation
// in an interval", 2019): exactly uniform over 0..max, and it rarely draws twice.
std::uint8_t SeededDraw::operator()(std::uint8_t max) {
    const std::uint32_t range = std::uint32_t{max} + 1;
    std::uint64_t product = std::uint64_t{NextBits(state)} * range;
    if (static_cast<std::uint32_t>(product) < range) {
        const std::uint32_t threshold = (0u - range) % range;
        while (static_cast<std::uint32_t>(product) < threshold) {
            product = std::uint64_t{NextBits(state)} * range;
        }
    }
    return static_cast<std::uint8_t>(product >> 32);
}

} // namespace vostrimel
