#include "random_index_internal.hpp"

#include <vostrimel/random_index.hpp>

#include <chrono>

namespace vostrimel {
namespace {

// The generator's state has two halves. `sequence` is a Weyl sequence that
// only ever advances, so draws differ even while the timer reads the same;
// `timeMix` absorbs every timer reading.
thread_local std::uint64_t sequence = 0x853c49e6748fea9bULL;
thread_local std::uint64_t timeMix = 0;
thread_local TimerSource timer = &TimeOfDay;

std::uint64_t Scramble(std::uint64_t z) {
    z ^= z >> 30;
    z *= 0xbf58476d1ce4e5b9ULL;
    z ^= z >> 27;
    z *= 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

} // namespace

std::uint64_t TimeOfDay() {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch).count());
}

std::uint8_t ScaleToIndex(std::uint64_t bits, std::uint8_t max) {
    // 24 random bits fill a float's mantissa exactly, so r stays below 1.
    const float r = static_cast<float>(bits >> 40) * 0x1p-24f;
    const float range = static_cast<float>(max) + 1.0f;
    const double product = static_cast<double>(r) * static_cast<double>(range);
    return static_cast<std::uint8_t>(product);
}

void SetTimerSource(TimerSource source) {
    timer = source != nullptr ? source : &TimeOfDay;
}

std::uint8_t RandomIndex(std::uint8_t max) {
    sequence += 0x9e3779b97f4a7c15ULL;
    timeMix = (timeMix ^ timer()) * 0xff51afd7ed558ccdULL;
    return ScaleToIndex(Scramble(sequence + timeMix), max);
}

} // namespace vostrimel
