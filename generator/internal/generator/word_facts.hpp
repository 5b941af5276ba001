#pragma once

// What the composer needs to know about the entries of the tables, worked out
// once when they are filled, so that its repetition tests and its breaks are
// look-ups instead of searches through the text. Not installed.

#include <vostrimel/word_tables.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vostrimel {

// Where the characters that joining and breaking look at stand in one entry,
// as offsets just after them (0: there is none).
struct EntryFacts {
    std::size_t length = 0;
    std::size_t afterLastSpace = 0;
    std::size_t afterLastHyphen = 0;
    std::size_t afterHyphenBeforeLast = 0;
    bool endsWithHyphen = false;
};

struct MiddleWordFacts : EntryFacts {
    // Bit i: this word occurs in middle word i.
    std::uint64_t insideMiddleWords = 0;
    // A word with a space may run from one used word into the next, and an
    // empty one occurs in any used words: only the joined text can tell.
    bool usedTestNeedsText = false;
};

struct ClosingWordFacts : EntryFacts {
    // Bit i: this word occurs in entry i of that table.
    std::uint32_t insideCasterWords = 0;
    std::uint64_t insideOpeningWords = 0;
    std::uint64_t insideMiddleWords = 0;
    // Without a space or a hyphen a word cannot run across the space or the
    // hyphen between two entries, nor across a break space: it occurs in the
    // attack exactly when it occurs in one of its entries.
    bool occursOnlyInsideEntries = false;
};

struct WordFacts {
    std::array<EntryFacts, 18> casterWords;
    std::array<EntryFacts, 40> openingWords;
    std::array<MiddleWordFacts, 40> middleWords;
    std::array<ClosingWordFacts, 26> closingWords;
};

// The composer's one text test: a case-sensitive, exact substring search, where
// nothing occurs in empty text and any text occurs in a text that contains it.
inline bool OccursIn(std::u32string_view text, std::u32string_view container) {
    return !container.empty() && container.find(text) != std::u32string_view::npos;
}

} // namespace vostrimel
