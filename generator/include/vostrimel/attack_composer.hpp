#pragma once

#include <vostrimel/seeded_draw.hpp>
#include <vostrimel/word_tables.hpp>

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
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

struct TableEntry;

/// One composed attack: the entries it drew and where its break spaces go,
/// written out by the calls below in the form each front end needs. A value:
/// it keeps the tables it was composed from, whatever becomes of the
/// `WordTables` variable they came from, and a copy is cheap.
///
/// Break spaces are the spaces after a hyphen that composing puts into a
/// hyphen chain longer than 25 characters, so that a text box can wrap it
/// there (German only): "Tetsu Himmels-Lava-Eis-Wurst- Hagel-Käse-Stoß".
class Attack {
public:
    /// With break spaces: the text of the window's attack box.
    std::u32string Shown() const;
    /// Without break spaces: the attack to store, print or copy,
    /// "Tetsu Himmels-Lava-Eis-Wurst-Hagel-Käse-Stoß".
    std::u32string Text() const;
    /// Shown() in UTF-8.
    std::string ShownUtf8() const;
    /// Text() in UTF-8.
    std::string Utf8() const;
    /// Shown() in UTF-8, appended to `out`.
    void AppendShownUtf8(std::string& out) const;
    /// Text() in UTF-8, appended to `out`.
    void AppendUtf8(std::string& out) const;

private:
    friend class AttackBuilder;

    // Caster, opening, up to 7 middle words, closing.
    static constexpr std::size_t MaxEntries = 10;
    // One after each middle word and after the closing word at most.
    static constexpr std::size_t MaxBreaks = 8;

    // What `entries` point into.
    std::shared_ptr<const TableContents> tables;
    // Caster, opening, the middle words, closing.
    std::array<const TableEntry*, MaxEntries> entries{};
    // Whether one space follows each entry.
    std::array<bool, MaxEntries> spaceAfter{};
    std::uint8_t entryCount = 0;
    std::uint8_t breakCount = 0;
    // Where the break spaces stand: before these characters of Text(), in
    // order. 32 bits hold any position: no entry is longer than 65535.
    std::array<std::uint32_t, MaxBreaks> breaks{};
    // The characters of Text().
    std::uint32_t length = 0;
};

/// One attack: a caster, an opening word, up to `maxLength` - 2 middle words
/// and a closing word, e.g. "Kaito Frozen Rain Steel Kick". `maxLength` is
/// taken as 3 to 9; values outside are clamped to that range.
/// Throws std::invalid_argument when it finds no word to draw: the tables
/// leave none that the rules let it use (unfilled tables, empty entries, too
/// few distinct middle words), or a caller's draw keeps giving words the rules
/// refuse. Tables filled by FillWordLists and RandomIndex never do.
Attack Compose(const WordTables& tables, std::int16_t maxLength, bool allowDoubles);

/// The same, with every draw taken from `draw(max)` in place of RandomIndex, in
/// the order of the composition. A result above `max` is folded into range.
Attack Compose(const WordTables& tables, std::int16_t maxLength, bool allowDoubles,
               DrawFunction draw);

/// The same with the draws of a SeededDraw.
Attack Compose(const WordTables& tables, std::int16_t maxLength, bool allowDoubles,
               SeededDraw& draw);

/// Compose(…).Shown(): the attack with its break spaces, as the window shows it.
std::u32string ComposeAttack(const WordTables& tables, std::int16_t maxLength, bool allowDoubles);

/// Compose(…, draw).Shown(): the same with the draws of `draw`.
std::u32string ComposeAttack(const WordTables& tables, std::int16_t maxLength, bool allowDoubles,
                             DrawFunction draw);

} // namespace vostrimel
