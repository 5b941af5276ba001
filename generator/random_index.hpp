#pragma once

#include <cstdint>

namespace vostrimel {

/// A whole number from 0 to `max` inclusive, all values equally likely.
/// Every call re-seeds the generator from the time of day, mixing the reading
/// into the kept state, so that draws within one timer tick still differ.
std::uint8_t RandomIndex(std::uint8_t max);

/// The last step of a draw: the top 24 of 64 random bits as a float r in
/// [0, 1), times `max` + 1, truncated. At most 24 bits keep r below 1.
std::uint8_t ScaleToIndex(std::uint64_t bits, std::uint8_t max);

/// The timer reading that RandomIndex folds into its state.
using TimerSource = std::uint64_t (*)();

/// The system clock's time of day, in nanoseconds since the epoch.
std::uint64_t TimeOfDay();

/// Replaces the timer (tests freeze it); nullptr restores the time of day.
void SetTimerSource(TimerSource source);

} // namespace vostrimel
