#pragma once

#include <vostrimel/word_tables.hpp>

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

namespace vostrimel {

/// The caller's draw function, `std::uint8_t(std::uint8_t max)`, held by
/// reference for the length of one call: never copied, so a stateful draw (a
/// script, a counter) keeps its state for the caller to read afterwards.
class DrawFunction {
public:
    template <typename Draw>
    requires(!std::same_as<std::remove_cvref_t<Draw>, DrawFunction> &&
             std::is_invocable_r_v<std::uint8_t, Draw&, std::uint8_t>) DrawFunction(Draw&& draw)
        : target(const_cast<void*>(static_cast<const void*>(std::addressof(draw)))),
          call(&Call<std::remove_reference_t<Draw>>) {}

    std::uint8_t operator()(std::uint8_t max) const { return call(target, max); }

private:
    template <typename Draw>
    static std::uint8_t Call(void* target, std::uint8_t max) {
        return static_cast<std::uint8_t>(std::invoke(*static_cast<Draw*>(target), max));
    }

    void* target;
    std::uint8_t (*call)(void*, std::uint8_t);
};

/// One attack: a caster, an opening word, up to `maxLength` - 2 middle words
/// and a closing word, e.g. U"Kaito Frozen Rain Steel Kick". `maxLength` is
/// taken as 3 to 9; values outside are clamped to that range.
/// Throws std::invalid_argument when the tables leave no word that the rules
/// let it use (unfilled tables, empty entries, too few distinct middle
/// words); tables filled by FillWordLists never do.
std::u32string ComposeAttack(const WordTables& tables, std::int16_t maxLength, bool allowDoubles);

/// The same, with every draw taken from `draw(max)` in place of RandomIndex, in
/// the order of the composition. A result above `max` is folded into range.
std::u32string ComposeAttack(const WordTables& tables, std::int16_t maxLength, bool allowDoubles,
                             DrawFunction draw);

} // namespace vostrimel
