#include <vostrimel/random_index.hpp>

#include <chrono>

namespace vostrimel {
namespace {

thread_local RandomState threadState;

std::uint64_t Scramble(std::uint64_t z) {
    z ^= z >> 30;
    z *= 0xbf58476d1ce4e5b9ULL;
    z ^= z >> 27;
    z *= 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

// The top 24 of 64 random bits as a float r in [0, 1), times `max` + 1 (not
// rounded back to float), truncated. 24 bits fill a float's mantissa exactly,
// so r stays below 1 and the result never exceeds `max`.
std::uint8_t ScaleToIndex(std::uint64_t bits, std::uint8_t max) {
    const float r = static_cast<float>(bits >> 40) * 0x1p-24f;
    const float range = static_cast<float>(max) + 1.0f;
    const double product = static_cast<double>(r) * static_cast<double>(range);
    return static_cast<std::uint8_t>(product);
}

std::uint64_t TimeOfDay() {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch).count());
}

} // namespace

std::uint8_t NextRandomIndex(RandomState& state, std::uint64_t timerReading, std::uint8_t max) {
    state.sequence += 0x9e3779b97f4a7c15ULL;
    state.timeMix = (state.timeMix ^ timerReading) * 0xff51afd7ed558ccdULL;
    return ScaleToIndex(Scramble(state.sequence + state.timeMix), max);
}

std::uint8_t RandomIndex(std::uint8_t max) {
    return NextRandomIndex(threadState, TimeOfDay(), max);
}

} // namespace vostrimel
