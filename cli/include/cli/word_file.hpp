#pragma once

// Word tables of one's own, from a UTF-8 text file of four sections:
//
//   # a comment
//   [casters]
//   Kaito
//   [openings]
//   Flammen-
//   [middle words]
//   Eis-
//   [closings]
//   Stoß
//
// One entry a line; blank lines and lines that start with "#" are skipped,
// blanks around an entry dropped. An entry that ends with "-" joins the next
// word, as in the built-in German words.

#include <vostrimel/word_tables.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vostrimel::cli {

/// The most characters of one entry, so that an attack, at most ten entries
/// with nine spaces between them and eight break spaces, stays within 255
/// characters: 10 × 23 + 9 + 8 = 247.
inline constexpr std::size_t MaxEntryCharacters = 23;

/// The section names, in the order of the tables: casters, openings, middle
/// words, closings.
inline constexpr std::array<std::string_view, 4> SectionNames = {"casters", "openings",
                                                                 "middle words", "closings"};

/// The four tables as read, each with the line of its section header.
struct WordFile {
    std::array<std::vector<std::u32string>, 4> tables;
    std::array<std::size_t, 4> headerLines{};
};

/// What is wrong with a words file, and on which line (1 for the first).
struct WordFileError {
    std::size_t line = 0;
    std::string message;
};

/// The tables of a words file's whole contents, or the first thing wrong
/// with them.
std::variant<WordFile, WordFileError> ReadWordFile(std::string_view bytes);

/// Why the tables cannot make every attack with these settings, or nothing:
/// too few middle words that stand inside no other for the middle words
/// an attack may have, or a caster and an opening word that every closing
/// word occurs in.
std::optional<WordFileError> UnusableTables(const WordFile& file, std::int16_t maxLength,
                                            bool allowDoubles);

/// The entries as the word lists the generator takes.
WordLists ToWordLists(const WordFile& file);

/// `lists` as a words file that ReadWordFile reads back as they are, with a
/// comment at the top that says how the file is laid out.
std::string WordFileText(const WordLists& lists, std::string_view title);

} // namespace vostrimel::cli
