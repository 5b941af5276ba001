#pragma once

// The step behind RandomIndex, with the timer reading as an argument so that
// the tests can freeze the timer. Not installed.

#include <cstdint>

namespace vostrimel {

/// What one draw hands on to the next. `sequence` is a Weyl sequence that only
/// ever advances, so draws differ even while the timer reads the same;
/// `timeMix` absorbs every timer reading.
struct RandomState {
    std::uint64_t sequence = 0x853c49e6748fea9bULL;
    std::uint64_t timeMix = 0;
};

/// One draw, with no other input than its arguments: folds `timerReading` into
/// `state`, advances it and returns a whole number from 0 to `max` inclusive,
/// all values equally likely.
inline std::uint8_t NextRandomIndex(RandomState& state, std::uint64_t timerReading,
                                    std::uint8_t max) {
    state.sequence += 0x9e3779b97f4a7c15ULL;
    state.timeMix = (state.timeMix ^ timerReading) * 0xff51afd7ed558ccdULL;
    std::uint64_t z = state.sequence + state.timeMix;
    z ^= z >> 30;
    z *= 0xbf58476d1ce4e5b9ULL;
    z ^= z >> 27;
    z *= 0x94d049bb133111ebULL;
    z ^= z >> 31;
    // The top 24 bits as a float r in [0, 1), times `max` + 1 (not rounded
    // back to float), truncated. 24 bits fill a float's mantissa exactly, so r
    // stays below 1 and the result never exceeds `max`.
    const float r = static_cast<float>(z >> 40) * 0x1p-24f;
    const float range = static_cast<float>(max) + 1.0f;
    return static_cast<std::uint8_t>(static_cast<double>(r) * static_cast<double>(range));
}

} // namespace vostrimel
