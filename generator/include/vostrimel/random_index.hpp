#pragma once

#include <cstdint>

namespace vostrimel {

/// A whole number from 0 to `max` inclusive, all values equally likely.
/// Every call re-seeds the generator from the time of day, mixing the reading
/// into the kept state, so that draws within one timer tick still differ.
/// Each thread draws from a generator of its own.
std::uint8_t RandomIndex(std::uint8_t max);

} // namespace vostrimel
