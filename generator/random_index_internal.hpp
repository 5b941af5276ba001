#pragma once

// The parts of RandomIndex that tests and benchmarks reach into. Not installed.

#include <cstdint>

namespace vostrimel {

/// The last step of a draw: the top 24 of 64 random bits as a float r in
/// [0, 1), times `max` + 1, truncated. At most 24 bits keep r below 1.
std::uint8_t ScaleToIndex(std::uint64_t bits, std::uint8_t max);

/// The timer reading that RandomIndex folds into its state.
using TimerSource = std::uint64_t (*)();

/// The system clock's time of day, in nanoseconds since the epoch.
std::uint64_t TimeOfDay();

/// Replaces the calling thread's timer (tests freeze it); nullptr restores the
/// time of day. Per thread, like the generator state it feeds, so a test that
/// freezes its own timer never changes another thread's draws.
void SetTimerSource(TimerSource source);

} // namespace vostrimel
