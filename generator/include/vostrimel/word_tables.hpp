#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <string>

namespace vostrimel {

enum class WordLanguage { English, German };

/// The number of entries of each table: the composer's draws are sized to them.
constexpr std::size_t CasterEntries = 18;
constexpr std::size_t OpeningEntries = 40;
constexpr std::size_t MiddleEntries = 40;
constexpr std::size_t ClosingEntries = 26;

/// The entries of the four word tables.
struct WordLists {
    std::array<std::u32string, CasterEntries> CasterWords;
    std::array<std::u32string, OpeningEntries> OpeningWords;
    std::array<std::u32string, MiddleEntries> MiddleWords;
    std::array<std::u32string, ClosingEntries> ClosingWords;
};

struct TableContents;

/// The four word tables an attack is drawn from. Immutable once made: a copy
/// is cheap and shares the entries, and an attack keeps the tables it was
/// composed from, so nothing done to a `WordTables` variable afterwards
/// (assigning other tables, a refill, its end) reaches an attack made before.
class WordTables {
public:
    /// Every entry empty, as before the first fill.
    WordTables();
    /// The built-in words of `language`.
    explicit WordTables(WordLanguage language);
    /// Tables of one's own words. Throws std::length_error for an entry of
    /// more than 65535 characters.
    explicit WordTables(WordLists entries);

    const std::array<std::u32string, CasterEntries>& CasterWords() const;
    const std::array<std::u32string, OpeningEntries>& OpeningWords() const;
    const std::array<std::u32string, MiddleEntries>& MiddleWords() const;
    const std::array<std::u32string, ClosingEntries>& ClosingWords() const;
    const WordLists& Entries() const;

private:
    friend struct TablesAccess;

    std::shared_ptr<const TableContents> contents;
};

/// Makes `tables` the built-in words of `language`: `tables =
/// WordTables(language)`.
void FillWordLists(WordTables& tables, WordLanguage language);

} // namespace vostrimel
