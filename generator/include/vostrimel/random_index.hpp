#pragma once

#include <cstdint>

namespace vostrimel {

/// A whole number from 0 to `max` inclusive, all values equally likely, from
/// a generator that mixes in the system clock's time of day at every call and
/// keeps the rest of its state (one per thread), so draws within one timer
/// tick still differ.
std::uint8_t RandomIndex(std::uint8_t max);

} // namespace vostrimel
