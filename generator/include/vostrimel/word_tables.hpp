#pragma once

#include <array>
#include <memory>
#include <string>

namespace vostrimel {

enum class WordLanguage { English, German };

/// The entries of the four word tables. Their sizes are fixed: the
/// composer's draws are sized to them.
struct WordLists {
    std::array<std::u32string, 18> CasterWords;
    std::array<std::u32string, 40> OpeningWords;
    std::array<std::u32string, 40> MiddleWords;
    std::array<std::u32string, 26> ClosingWords;
};

struct WordFacts;

/// The four word tables an attack is drawn from, with what the composer needs
/// to know about their entries (which stand inside which, where their hyphens
/// and spaces are), worked out whenever the entries are set: the entries can
/// be read, and changed only as a whole, so the two always agree.
class WordTables {
public:
    /// Every entry empty, as before the first fill.
    WordTables();
    /// Tables of one's own words. Throws std::length_error for an entry of
    /// more than 65535 characters.
    explicit WordTables(WordLists entries);

    const std::array<std::u32string, 18>& CasterWords() const { return entries.CasterWords; }
    const std::array<std::u32string, 40>& OpeningWords() const { return entries.OpeningWords; }
    const std::array<std::u32string, 40>& MiddleWords() const { return entries.MiddleWords; }
    const std::array<std::u32string, 26>& ClosingWords() const { return entries.ClosingWords; }
    const WordLists& Entries() const { return entries; }

    /// The composer's look-ups, for the generator itself.
    const WordFacts& Facts() const { return *facts; }

private:
    friend void FillWordLists(WordTables& tables, WordLanguage language);

    WordLists entries;
    // Shared between copies: facts never change once worked out.
    std::shared_ptr<const WordFacts> facts;
};

/// Overwrites every entry of `tables` with the words of `language`.
void FillWordLists(WordTables& tables, WordLanguage language);

} // namespace vostrimel
