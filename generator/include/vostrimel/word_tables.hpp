#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace vostrimel {

enum class WordLanguage { English, German };

/// The sizes of the built-in tables.
constexpr std::size_t CasterEntries = 18;
constexpr std::size_t OpeningEntries = 40;
constexpr std::size_t MiddleEntries = 40;
constexpr std::size_t ClosingEntries = 26;

/// The most entries a table may have: the draws are 8-bit.
constexpr std::size_t MaxTableEntries = 255;

/// The entries of the four word tables, 1 to MaxTableEntries each. The draws
/// for a table of n entries are `RandomIndex(n - 1)`, or `draw(n - 1)`.
struct WordLists {
    std::vector<std::u32string> CasterWords;
    std::vector<std::u32string> OpeningWords;
    std::vector<std::u32string> MiddleWords;
    std::vector<std::u32string> ClosingWords;
};

struct TableContents;

/// The four word tables an attack is drawn from. Immutable once made: a copy
/// is cheap and shares the entries, and an attack keeps the tables it was
/// composed from, so nothing done to a `WordTables` variable afterwards
/// (assigning other tables, a refill, its end) reaches an attack made before.
class WordTables {
public:
    /// Tables of the built-in sizes with every entry empty, as before the
    /// first fill.
    WordTables();
    /// The built-in words of `language`.
    explicit WordTables(WordLanguage language);
    /// Tables of one's own words. Throws std::invalid_argument for a table of
    /// no entries or of more than MaxTableEntries, std::length_error for an
    /// entry of more than 65535 characters.
    explicit WordTables(WordLists entries);

    const std::vector<std::u32string>& CasterWords() const;
    const std::vector<std::u32string>& OpeningWords() const;
    const std::vector<std::u32string>& MiddleWords() const;
    const std::vector<std::u32string>& ClosingWords() const;
    const WordLists& Entries() const;

private:
    friend struct TablesAccess;

    std::shared_ptr<const TableContents> contents;
};

/// Makes `tables` the built-in words of `language`: `tables =
/// WordTables(language)`.
void FillWordLists(WordTables& tables, WordLanguage language);

} // namespace vostrimel
