#pragma once

#include "cli/options.hpp"
#include "cli/seen_attacks.hpp"

#include <vostrimel/attack_composer.hpp>
#include <vostrimel/seeded_draw.hpp>
#include <vostrimel/word_tables.hpp>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace vostrimel::cli {

/// The attacks of one run, as a copy from the window gives them (without
/// break spaces), in UTF-8, all drawn from one seed: each a line of text or a
/// JSON object, ended by a newline or NUL, never one twice with --unique.
class AttackLines {
public:
    /// From the built-in words of `options.language`.
    AttackLines(const AttackOptions& options, std::uint64_t seed);
    /// From `tables`.
    AttackLines(const AttackOptions& options, WordTables tables, std::uint64_t seed);

    /// Appends the next attack and its separator to `out`. With --unique,
    /// false when the tables seem to give no more attacks that are new: as
    /// many draws in a row as were found (and at least GiveUpDraws) gave
    /// only attacks printed before; nothing is appended then.
    bool AppendNext(std::string& out);

    /// How many attacks --unique has printed.
    std::size_t UniqueCount() const { return seen.Count(); }

    static constexpr std::uint64_t GiveUpDraws = 100000;

    /// An entry as the members of a JSON object that it gives, and whether
    /// JSON escapes a character of its text.
    struct JsonEntry {
        std::string member;
        bool escaped = false;
    };

private:
    void AppendJson(std::string& out, const Attack& attack);

    WordTables tables;
    SeededDraw draw;
    AttackOptions options;
    char separator;
    // Each entry as the part of a JSON object that it gives, table by table,
    // so that a line is these parts one after another: a caster's,
    // ","caster":"Kaito", ends the attack's text before its member; the
    // opening opens the middle words' array, each middle word is ,"Bamboo"
    // (without its comma when first), and the closing closes the array and
    // adds the settings.
    std::array<std::vector<JsonEntry>, 4> jsonEntries;
    SeenAttacks seen;
    std::string text;
};

} // namespace vostrimel::cli
