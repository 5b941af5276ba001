#pragma once

// What the composer needs to know about the entries of the tables, worked out
// once when the tables are made, so that its repetition tests and its breaks
// are look-ups instead of searches through the text. Not installed.

#include "generator/entry_bytes.hpp"

#include <vostrimel/word_tables.hpp>

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vostrimel {

// Which entries of a table: bit i stands for entry i.
using EntrySet = std::bitset<MaxTableEntries>;

// One entry, with where the characters that joining and breaking look at
// stand, as offsets just after them (0: there is none).
struct TableEntry {
    std::u32string_view text; // in the lists of the contents it belongs to
    EntryBytes utf8;
    std::uint8_t index = 0; // in its table
    std::size_t afterLastSpace = 0;
    std::size_t afterLastHyphen = 0;
    std::size_t afterHyphenBeforeLast = 0;
    bool endsWithHyphen = false;
};

struct MiddleWord : TableEntry {
    // The middle words that occur in this one.
    EntrySet holds;
    // A word with a space may run from one used word into the next, and an
    // empty one occurs in any used words: only their joined text can tell.
    bool onlyTextTellsUsed = false;
};

struct ClosingWord : TableEntry {
    // The entries of each table this word occurs in.
    EntrySet insideCasterWords;
    EntrySet insideOpeningWords;
    EntrySet insideMiddleWords;
    // The entries of each table that end with the part of this word before
    // one of its spaces, so that the word might run on from them into the
    // next.
    EntrySet runsOnFromCasterWords;
    EntrySet runsOnFromOpeningWords;
    EntrySet runsOnFromMiddleWords;
    // A word with a hyphen may take in a break space after it, one that
    // starts with a space the break space in front, and an empty one occurs
    // anywhere: only the text can tell. Any other word occurs in the attack
    // exactly when it occurs in one of its entries, or runs on from one of
    // them across the space after it.
    bool onlyTextTells = false;
};

// What WordTables share between copies and attacks keep: the entries and what
// is known about them, never changed once made.
struct TableContents {
    explicit TableContents(WordLists entries) : lists(std::move(entries)) {}
    TableContents(const TableContents&) = delete;
    TableContents& operator=(const TableContents&) = delete;

    const WordLists lists;
    std::vector<TableEntry> casterWords;
    std::vector<TableEntry> openingWords;
    std::vector<MiddleWord> middleWords;
    std::vector<ClosingWord> closingWords;
};

struct TablesAccess {
    static const std::shared_ptr<const TableContents>& Contents(const WordTables& tables) {
        return tables.contents;
    }
};

// The composer's one text test: a case-sensitive, exact substring search, where
// nothing occurs in empty text and any text occurs in a text that contains it.
inline bool OccursIn(std::u32string_view text, std::u32string_view container) {
    return !container.empty() && container.find(text) != std::u32string_view::npos;
}

} // namespace vostrimel
