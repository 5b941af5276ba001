/*
 * Turns a words file into four tables, judges whether they can serve given options, and writes
 * word lists back out in the same format. ReadWordFile checks the form line by line and stops at
 * the first error, naming its line; UnusableTables comes after it, since its answer depends on the
 * maximum length and on doubles. Section names, tables, header lines and the flags for sections
 * met share one index: 0 casters, 1 openings, 2 middle words, 3 closings.
 */
#include "cli/word_file.hpp"

#include "cli/quoted.hpp"

#include <vostrimel/utf8.hpp>

#include <algorithm>
#include <set>

namespace vostrimel::cli {
namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

// Dropping '\r' makes files with Windows line ends read the same as others. Blanks inside the line
// stay, so an entry may hold several words.
std::string_view Trimmed(std::string_view line) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!line.empty() && blank(line.front())) {
        line.remove_prefix(1);
    }
    while (!line.empty() && blank(line.back())) {
        line.remove_suffix(1);
    }
    return line;
}

// Well-formed UTF-8 comes back from decoding and encoding again as it was;
// anything else has a U+FFFD where it was ill-formed.
bool IsUtf8(std::string_view bytes) {
    return ToUtf8(FromUtf8(bytes)) == bytes;
}

// Covers the ranges below the space and from U+007F to U+009F. A tab counts too, but only one
// inside an entry gets this far, as trimming takes those at the ends.
bool IsControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

std::string SectionHeader(std::size_t table) {
    std::string header = "[";
    header += SectionNames[table];
    header += ']';
    return header;
}

// The table that `name` names, or nothing.
std::optional<std::size_t> TableNamed(std::string_view name) {
    const auto found = std::find(SectionNames.begin(), SectionNames.end(), name);
    if (found == SectionNames.end()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(found - SectionNames.begin());
}

bool OccursIn(const std::u32string& word, std::u32string_view text) {
    return text.find(word) != std::u32string_view::npos;
}

// The distinct middle words without a space that occur in no other middle
// word. Such a word occurs in the used words (the accepted words, each
// followed by a space) only when it was accepted itself.
std::size_t FreeMiddleWords(const std::vector<std::u32string>& words) {
    // The set merges duplicates, so a repeated word counts once and does not rule itself out. For
    // example "ab", "abc", "abc", "q" and "x y" give 2: "ab" occurs in "abc" and "x y" holds a
    // space, which leaves "abc" and "q".
    const std::set<std::u32string> distinct(words.begin(), words.end());
    return static_cast<std::size_t>(
        std::count_if(distinct.begin(), distinct.end(), [&](const auto& word) {
            return word.find(U' ') == std::u32string::npos &&
                   std::none_of(distinct.begin(), distinct.end(), [&](const auto& other) {
                       return other != word && OccursIn(word, other);
                   });
        }));
}

} // namespace

std::variant<WordFile, WordFileError> ReadWordFile(std::string_view bytes) {
    if (bytes.substr(0, ByteOrderMark.size()) == ByteOrderMark) {
        bytes.remove_prefix(ByteOrderMark.size());
    }
    WordFile file;
    // Kept apart from the tables so that a missing section and one without entries get different
    // errors.
    std::array<bool, 4> seen{};
    std::optional<std::size_t> table;
    std::size_t lineNumber = 0;
    for (std::size_t start = 0; start < bytes.size();) {
        // A last line without a line end stops at the end of the file; `start` then passes the
        // size and ends the loop.
        const std::size_t end = std::min(bytes.find('\n', start), bytes.size());
        const std::string_view line = Trimmed(bytes.substr(start, end - start));
        start = end + 1;
        ++lineNumber;
        // Comes before the test for comments, so ill-formed bytes are refused in a comment line as
        // well.
        if (!IsUtf8(line)) {
            return WordFileError{lineNumber, "not UTF-8 text: " + Quoted(line)};
        }
        if (line.empty() || line.front() == '#') {
            continue;
        }
        // A lone "[" fails this test and is read as an entry, so the line has at least two
        // characters here and the length below cannot wrap round. The name must match exactly: "[
        // casters ]" is an unknown section.
        if (line.front() == '[' && line.back() == ']') {
            const auto named = TableNamed(line.substr(1, line.size() - 2));
            if (!named) {
                return WordFileError{lineNumber, "unknown section " + Quoted(line) +
                                                     ": the sections are [casters], [openings], "
                                                     "[middle words] and [closings]"};
            }
            if (seen[*named]) {
                return WordFileError{lineNumber, "a second " + SectionHeader(*named) + " section"};
            }
            seen[*named] = true;
            table = named;
            file.headerLines[*table] = lineNumber;
            continue;
        }
        if (!table) {
            return WordFileError{lineNumber, "an entry before any section: " + Quoted(line) +
                                                 " (a words file starts with [casters])"};
        }
        std::u32string entry = FromUtf8(line);
        if (std::any_of(entry.begin(), entry.end(), IsControl)) {
            return WordFileError{lineNumber, "a control character in " + Quoted(line)};
        }
        // Counts code points, not bytes, since the entry is already decoded.
        if (entry.size() > MaxEntryCharacters) {
            return WordFileError{lineNumber, "an entry of " + std::to_string(entry.size()) +
                                                 " characters, more than " +
                                                 std::to_string(MaxEntryCharacters) + ": " +
                                                 Quoted(line)};
        }
        std::vector<std::u32string>& entries = file.tables[*table];
        // Tested before adding, so a table may hold exactly MaxTableEntries and the error names
        // the first entry beyond that.
        if (entries.size() == MaxTableEntries) {
            return WordFileError{lineNumber, SectionHeader(*table) + " has more than " +
                                                 std::to_string(MaxTableEntries) + " entries"};
        }
        entries.push_back(std::move(entry));
    }
    for (std::size_t i = 0; i < file.tables.size(); ++i) {
        if (!seen[i]) {
            return WordFileError{std::max<std::size_t>(lineNumber, 1),
                                 "no " + SectionHeader(i) + " section"};
        }
        if (file.tables[i].empty()) {
            return WordFileError{file.headerLines[i], SectionHeader(i) + " has no entries"};
        }
    }
    return file;
}

// Looks for tables that could leave the composer without a word to draw. It expects tables without
// gaps, as ReadWordFile returns them: with no closing words, for instance, the test on them would
// hold for every pair.
std::optional<WordFileError> UnusableTables(const WordFile& file, std::int16_t maxLength,
                                            bool allowDoubles) {
    const auto& [casters, openings, middleWords, closings] = file.tables;
    // The clamp gives 1 to 7 middle words: -m 3 allows one, -m 9 seven, and values outside 3 to 9
    // count as the nearer end.
    const auto mostMiddleWords =
        static_cast<std::size_t>(std::clamp<std::int16_t>(maxLength, 3, 9) - 2);
    const std::string middleHeader = SectionHeader(2);
    if (!allowDoubles) {
        const std::size_t free = FreeMiddleWords(middleWords);
        // As many free words as middle words are enough: before the seventh of seven, at most six
        // free ones are spent, so one is still left to draw.
        if (free < mostMiddleWords) {
            return WordFileError{
                file.headerLines[2],
                middleHeader + " has " + std::to_string(free) +
                    " different words that occur in no other and hold no space; -m " +
                    std::to_string(maxLength) + " needs " + std::to_string(mostMiddleWords) +
                    " without -d (a smaller -m, or -d, takes fewer)"};
        }
    } else if (mostMiddleWords >= 2) {
        // A middle word never follows a word it occurs in.
        for (const auto& last : middleWords) {
            // A word occurs in itself, so a table with a single distinct word fails here. So does
            // "a", "ba", "cba", because after "cba" each of the three is refused.
            if (std::all_of(middleWords.begin(), middleWords.end(),
                            [&](const auto& word) { return OccursIn(word, last); })) {
                return WordFileError{file.headerLines[2],
                                     middleHeader + ": every middle word occurs in " +
                                         Quoted(ToUtf8(last)) +
                                         ", so none may follow it (-m 3 takes one middle word)"};
            }
        }
    }
    // With no middle word the closing word follows the caster and the opening.
    for (const auto& caster : casters) {
        for (const auto& opening : openings) {
            // Must match the text the composer builds, spaces included: "Ann" and "old" give "Ann
            // old ", while "Ann" and "old-" give "Ann old-". The spaces matter for closing entries
            // that contain one.
            const std::u32string before =
                caster + U' ' + opening + (opening.ends_with(U'-') ? U"" : U" ");
            // One closing word that does not occur in the text is enough for this pair, but each
            // pair of caster and opening has to have one, as any of them may be drawn.
            if (std::all_of(closings.begin(), closings.end(),
                            [&](const auto& closing) { return OccursIn(closing, before); })) {
                return WordFileError{file.headerLines[3], SectionHeader(3) +
                                                              ": every closing word occurs in " +
                                                              Quoted(ToUtf8(before))};
            }
        }
    }
    return std::nullopt;
}

WordLists ToWordLists(const WordFile& file) {
    return {file.tables[0], file.tables[1], file.tables[2], file.tables[3]};
}

// The title goes into a single "#" line and must not contain a line break, or the rest of it would
// be read as an entry or a section.
std::string WordFileText(const WordLists& lists, std::string_view title) {
    std::string text =
        "# " + std::string(title) +
        "\n"
        "# Four sections, one entry a line; an entry that ends with \"-\" joins\n"
        "# the next word. Blank lines and lines that start with \"#\" are skipped.\n";
    const auto section = [&](std::size_t table, const auto& entries) {
        text += '\n';
        text += SectionHeader(table);
        text += '\n';
        for (const auto& entry : entries) {
            text += ToUtf8(entry) + "\n";
        }
    };
    section(0, lists.CasterWords);
    section(1, lists.OpeningWords);
    section(2, lists.MiddleWords);
    section(3, lists.ClosingWords);
    return text;
}

} // namespace vostrimel::cli
