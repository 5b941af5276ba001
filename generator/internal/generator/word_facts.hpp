#pragma once

// What the composer needs to know about the entries of the tables, worked out
// once when they are filled, so that its repetition tests and its breaks are
// look-ups instead of searches through the text. Not installed.

#include <vostrimel/word_tables.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vostrimel {

// Where the characters that joining and breaking look at stand in one entry,
// as offsets just after them (0: there is none).
struct EntryFacts {
    std::string utf8; // the entry in UTF-8, for writing attacks out as bytes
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
    // Bit i: entry i of that table ends with the part of this word before one
    // of its spaces, so that the word might run on from it into the next.
    std::uint32_t runsOnFromCasterWords = 0;
    std::uint64_t runsOnFromOpeningWords = 0;
    std::uint64_t runsOnFromMiddleWords = 0;
    // A word with a hyphen may take in a break space after it, one that
    // starts with a space the break space in front, and an empty one occurs
    // anywhere: only the text can tell. Any other word occurs in the attack
    // exactly when it occurs in one of its entries, or runs on from one of
    // them across the space after it.
    bool needsText = false;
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
