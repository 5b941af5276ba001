#pragma once

#include "cli/options.hpp"

#include <vostrimel/seeded_draw.hpp>
#include <vostrimel/word_tables.hpp>

#include <cstdint>
#include <string>

namespace vostrimel::cli {

/// The attacks of one run, one a line, as a copy from the window gives them
/// (without break spaces), in UTF-8, all drawn from one seed.
class AttackLines {
public:
    AttackLines(const AttackOptions& options, std::uint64_t seed);

    /// Appends the next attack and "\n" to `out`.
    void AppendNext(std::string& out);

private:
    WordTables tables;
    SeededDraw draw;
    std::int16_t maxLength;
    bool allowDoubles;
};

} // namespace vostrimel::cli
