#pragma once

#include <cstdint>

namespace vostrimel {

/// A reproducible draw for ComposeAttack: `SeededDraw draw(42);
/// ComposeAttack(tables, 9, false, draw);`. Each call returns a whole number
/// from 0 to `max` inclusive, all values equally likely.
///
/// What a seed promises: the same seed, called with the same `max` values in
/// the same order, gives the same numbers on every platform, compiler and
/// build (integer arithmetic only, no floating point, no clock, nothing from
/// the standard library's unspecified distributions), so the same seed and
/// settings give the same attacks in the same order. A test pins the first
/// draws of a few seeds; they change only with a new version of the library
/// that says so. Every seed is fine, 0 included. The numbers are not secret:
/// anyone who knows the seed knows them.
class SeededDraw {
public:
    explicit SeededDraw(std::uint64_t seed);
    std::uint8_t operator()(std::uint8_t max);

private:
    std::uint64_t state;
};

} // namespace vostrimel
