#pragma once

#include "generator/word_tables.hpp"

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

namespace vostrimel {

/// A non-owning reference to the caller's draw function, so that one compiled
/// composition serves every kind of callable without copying or allocating.
class DrawFunction {
public:
    template <typename Draw>
    requires(!std::same_as<std::remove_cvref_t<Draw>, DrawFunction>) explicit DrawFunction(
        Draw& draw)
        : callable(std::addressof(draw)), call([](void* target, std::uint8_t max) {
              return static_cast<std::uint8_t>((*static_cast<Draw*>(target))(max));
          }) {}

    std::uint8_t operator()(std::uint8_t max) const { return call(callable, max); }

private:
    void* callable;
    std::uint8_t (*call)(void*, std::uint8_t);
};

/// One attack: a caster, an opening word, up to `maxLength` - 2 middle words
/// and a closing word, e.g. U"Kaito Frozen Rain Steel Kick". `maxLength` is
/// taken as 3 to 9; values outside are clamped to that range.
std::u32string ComposeAttack(const WordTables& tables, std::int16_t maxLength, bool allowDoubles);

/// The same, with every draw taken from `draw(max)` in place of RandomIndex, in
/// the order of the composition. A result above `max` is folded into range.
std::u32string ComposeAttack(const WordTables& tables, std::int16_t maxLength, bool allowDoubles,
                             DrawFunction draw);

template <typename Draw>
requires(!std::same_as<std::remove_cvref_t<Draw>, DrawFunction> &&
         std::is_invocable_r_v<std::uint8_t, Draw&, std::uint8_t>) std::u32string
    ComposeAttack(const WordTables& tables, std::int16_t maxLength, bool allowDoubles,
                  Draw&& draw) {
    auto forward = [&draw](std::uint8_t max) -> std::uint8_t { return std::invoke(draw, max); };
    return ComposeAttack(tables, maxLength, allowDoubles, DrawFunction(forward));
}

/// Breaks the last segment of `attack` (the text after its last space) once,
/// after a hyphen, when it is longer than 25 characters.
void WrapLastSegment(std::u32string& attack);

} // namespace vostrimel
