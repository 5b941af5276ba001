/*
 * Each draw joins a fresh clock reading to a generator state kept per thread, so threads need no
 * lock and every draw continues from its own thread's last.
 */
#include "generator/random_state.hpp"

#include <vostrimel/random_index.hpp>

#include <chrono>

namespace vostrimel {
namespace {

thread_local RandomState threadState;

std::uint64_t TimeOfDay() {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch).count());
}

} // namespace

std::uint8_t RandomIndex(std::uint8_t max) {
    return NextRandomIndex(threadState, TimeOfDay(), max);
}

} // namespace vostrimel
