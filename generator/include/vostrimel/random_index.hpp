#pragma once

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
/// all values equally likely. The same state and readings give the same
/// numbers everywhere.
std::uint8_t NextRandomIndex(RandomState& state, std::uint64_t timerReading, std::uint8_t max);

/// A whole number from 0 to `max` inclusive, all values equally likely:
/// NextRandomIndex on the calling thread's own state with the system clock's
/// time of day (in nanoseconds), so draws within one timer tick still differ.
std::uint8_t RandomIndex(std::uint8_t max);

} // namespace vostrimel
