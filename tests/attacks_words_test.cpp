/*
 * Tests the way from the bytes of a word file to printed attack lines. ReadWordFile yields either
 * tables or an error with a line number, UnusableTables then judges whether those tables can fill
 * attacks of a given length, and AttackLines appends one finished attack per call, as text or
 * JSON. SeenAttacks and AppendJsonString are also tested on their own. The output tests compare
 * whole runs with each other, which works because a seed gives the same attacks in every output
 * format.
 */
#include "cli/attack_lines.hpp"
#include "cli/json_text.hpp"
#include "cli/seen_attacks.hpp"
#include "cli/word_file.hpp"

#include <vostrimel/attack_composer.hpp>
#include <vostrimel/seeded_draw.hpp>
#include <vostrimel/utf8.hpp>

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

namespace vostrimel::cli {
namespace {

// `count` entries made of `stem` and a number, one a line.
std::string Entries(std::string_view stem, int count) {
    // Numbers start at 0, so a count of 256 ends with entry 255. A count of 0 gives an empty
    // string and leaves a section without entries.
    std::string lines;
    for (int i = 0; i < count; ++i) {
        lines += std::string(stem) + std::to_string(i) + "\n";
    }
    return lines;
}

std::string FileOf(int casters, int openings, int middleWords, int closings) {
    return "[casters]\n" + Entries("Caster", casters) + "[openings]\n" +
           Entries("Opening", openings) + "[middle words]\n" + Entries("Middle", middleWords) +
           "[closings]\n" + Entries("Closing", closings);
}

struct BadFile {
    std::string name;
    std::string bytes;
    std::size_t line;
    std::string message; ///< a part of the message
};

TEST(WordFile, EachFaultIsNamedWithItsLine) {
    const std::string good = "[openings]\nFlamme\n[middle words]\nglace\n[closings]\ncoup\n";
    // Lengths count characters, not bytes: 12 + 1 + 11 characters with one two-byte letter are 25
    // bytes but must be reported as 24. Bytes that cannot be printed appear in the message as
    // octal escapes, so \xE4 becomes \344 and \x1B becomes \033.
    const std::vector<BadFile> cases = {
        {"an entry before any section", "# words\nKaito\n[casters]\nA\n" + good, 2,
         "an entry before any section: 'Kaito'"},
        {"an empty file", "", 1, "no [casters] section"},
        {"comments only", "# a\n\n# b\n", 3, "no [casters] section"},
        {"a section missing", "[casters]\nA\n[openings]\nB\n[middle words]\nC\n", 6,
         "no [closings] section"},
        {"an empty table",
         "[casters]\nA\n[openings]\n# none yet\n\n[middle words]\nC\n"
         "[closings]\nD\n",
         3, "[openings] has no entries"},
        {"the last table empty", "[casters]\nA\n[openings]\nB\n[middle words]\nC\n[closings]\n", 7,
         "[closings] has no entries"},
        {"256 entries", FileOf(1, 1, 256, 1), 261, "[middle words] has more than 255 entries"},
        {"an unknown section", "[casters]\nA\n[opening]\nB\n", 3, "unknown section '[opening]'"},
        {"a section twice", "[casters]\nA\n" + good + "[casters]\nB\n", 9,
         "a second [casters] section"},
        {"a byte that is no UTF-8", "[casters]\nA\nK\xE4se\n" + good, 3,
         "not UTF-8 text: 'K\\344se'"},
        {"a truncated sequence at the end", "[casters]\nA\n" + good + "K\xC3", 9, "not UTF-8 text"},
        {"an encoded surrogate", "[casters]\n\xED\xA0\x80\n" + good, 2, "not UTF-8 text"},
        {"an overlong form", "[casters]\nA\n[openings]\n\xC0\xAF\n", 4, "not UTF-8 text"},
        {"a control character", "[casters]\nA\x1B[2J\n" + good, 2,
         "a control character in 'A\\033[2J'"},
        {"a C1 control character", "[casters]\nA\n[openings]\nB\xC2\x9B\n", 4,
         "a control character"},
        {"24 characters",
         "[casters]\nA\n[openings]\nB\n[middle words]\n" + std::string(24, 'x') +
             "\n[closings]\nD\n",
         6, "an entry of 24 characters, more than 23"},
        {"24 characters, not bytes, count",
         "[casters]\n" + std::string(12, 'x') + "\xC3\xA4" + std::string(11, 'y') + "\n", 2,
         "an entry of 24 characters"},
    };
    for (const auto& row : cases) {
        const auto read = ReadWordFile(row.bytes);
        // get_if gives null when the file was accepted. The ASSERT below must therefore come
        // before any use of `error`, and it names the row that was wrongly accepted.
        const auto* error = std::get_if<WordFileError>(&read);
        ASSERT_NE(error, nullptr) << row.name;
        EXPECT_EQ(error->line, row.line) << row.name << ": " << error->message;
        EXPECT_NE(error->message.find(row.message), std::string::npos)
            << row.name << ": " << error->message;
    }
}

TEST(WordFile, ReadsEntriesAsTheyStandWithCommentsBlanksAndLineEndsSkipped) {
    // Mixes what a reader has to tolerate: a byte order mark, both kinds of line ends, blanks
    // around entries, and sections in an order of their own. The last opening has 2 + 21 = 23
    // characters in 24 bytes, exactly the longest entry allowed.
    const std::string bytes = "\xEF\xBB\xBF# my words\r\n"
                              "[closings]\r\n  Coup de pied  \r\n"
                              "[casters]\n\tJeanne\nLa Reine Margot\n\n"
                              "# a comment between\n"
                              "[middle words]\nglace-\nfeu #1\n"
                              "[openings]\nFlamme-\nx\xC3\xA9" +
                              std::string(21, 'y') + "\n";
    const auto read = ReadWordFile(bytes);
    // The message is evaluated only if the assertion fails, and then `read` does hold the error
    // that std::get asks for.
    ASSERT_TRUE(std::holds_alternative<WordFile>(read)) << std::get<WordFileError>(read).message;
    const WordFile& file = std::get<WordFile>(read);
    // The tables come in the fixed order caster, opening, middle, closing, not in the order of the
    // file. "feu #1" keeps its '#', which starts a comment only at the start of a line, and inner
    // spaces as in "La Reine Margot" stay too.
    const std::array<std::vector<std::u32string>, 4> expected = {{
        {U"Jeanne", U"La Reine Margot"},
        {U"Flamme-", U"xé" + std::u32string(21, U'y')},
        {U"glace-", U"feu #1"},
        {U"Coup de pied"},
    }};
    EXPECT_EQ(file.tables, expected);
    EXPECT_EQ(file.headerLines, (std::array<std::size_t, 4>{4, 12, 9, 2}));
    // 255 entries are the most a table may have; the faulty files above include the case of 256.
    EXPECT_TRUE(std::holds_alternative<WordFile>(ReadWordFile(FileOf(1, 255, 1, 1))));
}

// A round trip: the tables are written as a word file, read back and turned into lists, which must
// equal the tables they came from. New built-in words thus have to keep the rules for entries in a
// word file.
TEST(WordFile, BuiltInWordsComeBackAsTheyWere) {
    for (const WordLanguage language : {WordLanguage::English, WordLanguage::German}) {
        WordTables tables;
        FillWordLists(tables, language);
        const auto read = ReadWordFile(WordFileText(tables.Entries(), "built-in"));
        ASSERT_TRUE(std::holds_alternative<WordFile>(read));
        const WordLists lists = ToWordLists(std::get<WordFile>(read));
        EXPECT_EQ(lists.CasterWords, tables.CasterWords());
        EXPECT_EQ(lists.OpeningWords, tables.OpeningWords());
        EXPECT_EQ(lists.MiddleWords, tables.MiddleWords());
        EXPECT_EQ(lists.ClosingWords, tables.ClosingWords());
        // The built-in words must also be usable at every length from 3 to 9, with and without
        // doubles, since UnusableTables can refuse a file that reads without error.
        for (std::int16_t maxLength = 3; maxLength <= 9; ++maxLength) {
            for (const bool allowDoubles : {false, true}) {
                EXPECT_EQ(UnusableTables(std::get<WordFile>(read), maxLength, allowDoubles),
                          std::nullopt);
            }
        }
    }
}

struct UnusableCase {
    std::string name;
    std::string bytes;
    std::int16_t maxLength;
    bool allowDoubles;
    std::optional<std::size_t> line; ///< nothing: the tables can be used
    // A part of the message; not looked at when `line` holds nothing.
    std::string message;
};

TEST(WordFile, TablesThatCannotMakeEveryAttackAreNamed) {
    const std::string ends = "[casters]\nJeanne\n[openings]\nFlamme\n[closings]\ncoup\n";
    // An attack takes up to maxLength - 2 middle words. Without doubles that many different words
    // must be left whatever was drawn before: with -m 5 three are needed, but "feu" is lost once
    // "feux" is used, so feu, feux and glace count as 2. With doubles a word is refused only if it
    // occurs in the one just before it, so after "ab" none of a, b and ab can follow. With -m 3
    // there is no second middle word, and a single entry is enough.
    const std::vector<UnusableCase> cases = {
        {"two middle words, up to seven without -d", ends + "[middle words]\nfeu\nglace\n", 9,
         false, 7, "[middle words] has 2 different words that occur in no other"},
        {"two middle words, -m 4", ends + "[middle words]\nfeu\nglace\n", 4, false, {}, ""},
        {"the same word twice counts once", ends + "[middle words]\nfeu\nfeu\n", 4, false, 7,
         "has 1 different words"},
        {"a word inside another counts not", ends + "[middle words]\nfeu\nfeux\nglace\n", 5, false,
         7, "has 2 different words"},
        {"a word with a space counts not", ends + "[middle words]\nfeu\nde glace\n", 4, false, 7,
         "has 1 different words"},
        {"one middle word, -m 3", ends + "[middle words]\nfeu\n", 3, false, {}, ""},
        {"one middle word with -d", ends + "[middle words]\nfeu\n", 4, true, 7,
         "every middle word occurs in 'feu'"},
        {"one middle word with -d, -m 3", ends + "[middle words]\nfeu\n", 3, true, {}, ""},
        {"with -d a word that holds all others", ends + "[middle words]\na\nb\nab\n", 9, true, 7,
         "every middle word occurs in 'ab'"},
        {"with -d two words", ends + "[middle words]\nfeu\nglace\n", 9, true, {}, ""},
        {"every closing word in a caster and opening",
         "[casters]\nJeanne\nLe Coup\n[openings]\nFlamme\nde Pied\n[middle words]\nfeu\n"
         "[closings]\nCoup\nFla\n",
         3, false, 9, "every closing word occurs in 'Le Coup Flamme '"},
        {"a closing word that may follow every pair",
         "[casters]\nJeanne\nLe Coup\n[openings]\nFlamme\nde Pied\n[middle words]\nfeu\n"
         "[closings]\nCoup\nFla\nfrappe\n",
         3,
         false,
         {},
         ""},
        {"a closing word across the caster's space",
         "[casters]\nLe\n[openings]\nCoup\n[middle words]\nfeu\n[closings]\ne C\n", 3, false, 7,
         "every closing word occurs in 'Le Coup '"},
    };
    for (const auto& row : cases) {
        const auto read = ReadWordFile(row.bytes);
        ASSERT_TRUE(std::holds_alternative<WordFile>(read)) << row.name;
        const auto unusable =
            UnusableTables(std::get<WordFile>(read), row.maxLength, row.allowDoubles);
        // No line means that the tables must pass. The `continue` keeps such rows from the code
        // below, which reads through `unusable`.
        if (!row.line) {
            EXPECT_EQ(unusable, std::nullopt) << row.name << ": " << unusable->message;
            continue;
        }
        ASSERT_NE(unusable, std::nullopt) << row.name;
        EXPECT_EQ(unusable->line, *row.line) << row.name;
        EXPECT_NE(unusable->message.find(row.message), std::string::npos)
            << row.name << ": " << unusable->message;
    }
}

TEST(JsonString, EscapesWhatJsonRequiresAndKeepsTheRest) {
    // Only quotes, backslashes and characters below 0x20 are escaped, with the short form where
    // JSON has one and lower-case hex digits otherwise. The slash, 0x7F, U+2028 and other UTF-8
    // text pass unchanged. The case that starts with a zero byte gives its length, because a
    // string made from the bare literal would end at that byte.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", R"("")"},
        {"Kaito Frozen Kick", R"("Kaito Frozen Kick")"},
        {R"(say "hi")", R"("say \"hi\"")"},
        {R"(a\b)", R"("a\\b")"},
        {"/", R"("/")"},
        {"\b\f\n\r\t", R"("\b\f\n\r\t")"},
        {std::string("\0\x01\x1F", 3), R"("\u0000\u0001\u001f")"},
        {"\x0B\x1B", R"("\u000b\u001b")"},
        {"\x7F", "\"\x7F\""},
        {"K\xC3\xA4se-Sto\xC3\x9F \xE2\x80\xA8 \xF0\x9F\x98\x80",
         "\"K\xC3\xA4se-Sto\xC3\x9F \xE2\x80\xA8 \xF0\x9F\x98\x80\""},
        {"\"\\\n", R"("\"\\\n")"},
    };
    for (const auto& [text, json] : cases) {
        // Starting with a bracket shows that the function appends and leaves what `out` already
        // held.
        std::string out = "[";
        AppendJsonString(out, text);
        EXPECT_EQ(out, "[" + json) << text;
    }
}

// Runs SeenAttacks beside a std::set as the model: both must agree on every single Add, not just
// on the final count.
TEST(SeenAttacks, KeepsEachTextOnceAsItGrows) {
    SeenAttacks seen;
    std::set<std::string> expected;
    for (int i = 0; i < 300000; ++i) {
        // i % 100000 makes each text come up three times, new in the first round and known in the
        // next two. Multiplying by 7919 modulo the prime 100003 scatters the numbers without
        // making two of them equal, so 100000 different texts remain. The product stays below 2^31
        // and fits an int.
        const std::string text = "attack " + std::to_string(i % 100000 * 7919 % 100003);
        EXPECT_EQ(seen.Add(text), expected.insert(text).second) << text;
    }
    EXPECT_EQ(seen.Count(), expected.size());
    // One text of 3 MiB must be kept and recognised like a short one, and the texts from before it
    // must still be known: "attack 0" was the very first.
    EXPECT_TRUE(seen.Add(std::string(3 * 1024 * 1024, 'x')));
    EXPECT_FALSE(seen.Add(std::string(3 * 1024 * 1024, 'x')));
    EXPECT_FALSE(seen.Add("attack 0"));
}

TEST(SeenAttacks, TellsTextsWithTheSameHashApart) {
    // Two texts whose hashes agree in the 32 bits that the table keeps: by
    // the birthday bound some hundred thousand tries find one.
    std::unordered_map<std::uint32_t, std::string> byHash;
    std::pair<std::string, std::string> twins;
    // Each number is tried once, so the texts all differ, and a key that is already present means
    // two texts with one hash, not a repeated text.
    for (int i = 0; twins.first.empty(); ++i) {
        std::string text = "attack " + std::to_string(i);
        // Must match how SeenAttacks hashes and which bits it keeps. If that changes, the twins no
        // longer collide in its table, and the test still passes but proves nothing.
        const auto hash = static_cast<std::uint32_t>(std::hash<std::string_view>{}(text));
        // When the key exists, emplace changes nothing and `at` points to the earlier text, the
        // first of the twins.
        const auto [at, added] = byHash.emplace(hash, text);
        if (!added) {
            twins = {at->second, text};
        }
    }
    SeenAttacks seen;
    EXPECT_TRUE(seen.Add(twins.first));
    EXPECT_TRUE(seen.Add(twins.second)) << twins.first << " and " << twins.second;
    // Both are added again, so that a table in which the second twin had taken the place of the
    // first would be noticed.
    EXPECT_FALSE(seen.Add(twins.first));
    EXPECT_FALSE(seen.Add(twins.second));
    EXPECT_EQ(seen.Count(), 2u);
}

// The attacks of `options` from seed 9, each with its separator.
std::string Lines(const AttackOptions& options, int count) {
    // Made anew in each call, so every run starts from the first draw. A shared object would go on
    // with later draws, and two runs could not be compared.
    AttackLines lines(options, 9);
    std::string out;
    for (int i = 0; i < count; ++i) {
        EXPECT_TRUE(lines.AppendNext(out));
    }
    return out;
}

TEST(AttackLines, NullSeparatedJsonAndUniqueLinesHoldTheAttacksOfTextLines) {
    for (const WordLanguage language : {WordLanguage::English, WordLanguage::German}) {
        AttackOptions options;
        options.language = language;
        options.maxLength = 5;
        const std::string text = Lines(options, 2000);
        options.nullSeparated = true;
        std::string nullSeparated = Lines(options, 2000);
        // Counted before the replacement, which would hide a newline written where a null
        // character belongs.
        EXPECT_EQ(std::count(nullSeparated.begin(), nullSeparated.end(), '\0'), 2000);
        std::replace(nullSeparated.begin(), nullSeparated.end(), '\0', '\n');
        EXPECT_EQ(nullSeparated, text);

        // The same options serve all the runs for a language, so each setting has to be put back
        // before the next one is tried.
        options.nullSeparated = false;
        options.format = OutputFormat::Json;
        const std::string json = Lines(options, 2000);
        std::string attacks;
        for (std::size_t at = 0; at < json.size();) {
            const std::size_t end = json.find('\n', at);
            const std::string_view line(json.data() + at, end - at);
            // 11 is the length of {"attack":" and leads to the first character of the attack. Its
            // end is the next quote, which works because the built-in words hold nothing that JSON
            // escapes.
            const std::size_t start = line.find("{\"attack\":\"") + 11;
            attacks += line.substr(start, line.find('"', start) - start);
            attacks += '\n';
            // Fixes the names, order and values of the last members. The seed is null here
            // although the lines were drawn from seed 9.
            EXPECT_TRUE(line.ends_with(std::string(",\"language\":\"") +
                                       (language == WordLanguage::German ? "de" : "en") +
                                       "\",\"maxLength\":5,\"doubleWords\":false,\"seed\":null}"))
                << line;
            at = end + 1;
        }
        EXPECT_EQ(attacks, text);

        // -m 3 gives many repeats in 20000 attacks: --unique drops them and
        // keeps the order of the rest.
        options.format = OutputFormat::Text;
        options.maxLength = 3;
        const std::string repeated = Lines(options, 20000);
        options.unique = true;
        const std::string unique = Lines(options, 20000);
        std::set<std::string> seen;
        // The expected output of the unique run: each line of the repeated run where it first
        // occurs, in the same order.
        std::string firstOnes;
        for (std::size_t at = 0; at < repeated.size();) {
            const std::size_t end = repeated.find('\n', at);
            const std::string line = repeated.substr(at, end - at);
            if (seen.insert(line).second) {
                firstOnes += line + "\n";
            }
            at = end + 1;
        }
        // Without a repeat among the 20000 lines the comparison below would show nothing about
        // dropping them.
        ASSERT_LT(seen.size(), 20000u);
        // Only the start can be compared: the unique run also delivers 20000 lines, so it has to
        // draw further to replace the repeats it dropped.
        EXPECT_EQ(unique.substr(0, firstOnes.size()), firstOnes);
        std::set<std::string> uniqueLines;
        for (std::size_t at = 0; at < unique.size();) {
            const std::size_t end = unique.find('\n', at);
            EXPECT_TRUE(uniqueLines.insert(unique.substr(at, end - at)).second);
            at = end + 1;
        }
        EXPECT_EQ(uniqueLines.size(), 20000u);
    }
}

TEST(AttackLines, JsonEscapesWhatTheWordsHold) {
    AttackOptions options;
    options.format = OutputFormat::Json;
    options.maxLength = 3;
    options.wordsFile = "my \"words\".txt";
    // With one entry in each table and at most one middle word, an attack can have just two forms,
    // with the middle word or without it. The entries bring a quote, a backslash, a tab and a
    // non-ASCII letter into the output.
    const WordTables tables(WordLists{{U"Le \"Roi\""}, {U"C:\\"}, {U"\u00e9\t"}, {U"Tab"}});
    AttackLines lines(options, tables, 1);
    std::string out;
    for (int i = 0; i < 20; ++i) {
        lines.AppendNext(out);
    }
    // The accented letter stands in ordinary literals between the raw ones, since a raw string
    // would keep \xC3\xA9 as eight characters. With a words file set, the member "words" stands
    // where "language" is otherwise.
    const std::string withMiddleWord =
        R"({"attack":"Le \"Roi\" C:\\ )"
        "\xC3\xA9"
        R"(\t Tab","caster":"Le \"Roi\"",)"
        R"("opening":"C:\\","middle":[")"
        "\xC3\xA9"
        R"(\t"],"closing":"Tab",)"
        R"("words":"my \"words\".txt","maxLength":3,"doubleWords":false,"seed":null})"
        "\n";
    // Without a middle word the member stays, as an empty array.
    const std::string withNone =
        R"({"attack":"Le \"Roi\" C:\\ Tab","caster":"Le \"Roi\"","opening":"C:\\",)"
        R"("middle":[],"closing":"Tab","words":"my \"words\".txt","maxLength":3,)"
        R"("doubleWords":false,"seed":null})"
        "\n";
    std::size_t lineCount = 0;
    for (std::size_t at = 0; at < out.size(); ++lineCount) {
        // One past the newline, so that `line` includes it as the expected strings do.
        const std::size_t end = out.find('\n', at) + 1;
        const std::string line = out.substr(at, end - at);
        EXPECT_TRUE(line == withMiddleWord || line == withNone) << line;
        at = end;
    }
    EXPECT_EQ(lineCount, 20u);
    // The form with the middle word is the one that escapes a tab and keeps the accented letter,
    // so it must have come up at least once.
    EXPECT_NE(out.find(withMiddleWord), std::string::npos);
}

// The text of member `name` of a JSON line of the built-in words, which hold
// nothing that JSON escapes.
std::string_view MemberText(std::string_view line, std::string_view name) {
    // The key includes the quote that opens the value, so this finds string members only; the
    // array "middle" is taken apart by hand below. The result points into `line` and lives no
    // longer than its text.
    const std::string key = "\"" + std::string(name) + "\":\"";
    const std::size_t start = line.find(key) + key.size();
    return line.substr(start, line.find('"', start) - start);
}

// Each JSON line's caster, opening, middle words and closing are entries of
// their tables that, joined as attacks join them, make its attack: in every
// setting, with none, one and many middle words.
TEST(AttackLines, JsonEntriesMakeTheirAttackInEverySetting) {
    for (const WordLanguage language : {WordLanguage::English, WordLanguage::German}) {
        const WordTables tables(language);
        // Converts to UTF-8, the encoding of the JSON lines, so that the members can be looked up
        // directly.
        const auto entriesOf = [](const std::vector<std::u32string>& table) {
            std::set<std::string> entries;
            for (const std::u32string& entry : table) {
                entries.insert(ToUtf8(entry));
            }
            return entries;
        };
        const auto casters = entriesOf(tables.CasterWords());
        const auto openings = entriesOf(tables.OpeningWords());
        const auto middleWords = entriesOf(tables.MiddleWords());
        const auto closings = entriesOf(tables.ClosingWords());
        // Collects the counts over all settings of a language, for the check after the loops.
        std::set<std::size_t> middleCounts;
        for (std::int16_t maxLength = 3; maxLength <= 9; ++maxLength) {
            for (const bool allowDoubles : {false, true}) {
                AttackOptions options;
                options.language = language;
                options.maxLength = maxLength;
                options.allowDoubles = allowDoubles;
                options.format = OutputFormat::Json;
                const std::string json = Lines(options, 300);
                for (std::size_t at = 0; at < json.size();) {
                    const std::size_t end = json.find('\n', at);
                    const std::string_view line(json.data() + at, end - at);
                    at = end + 1;
                    const std::string caster(MemberText(line, "caster"));
                    const std::string opening(MemberText(line, "opening"));
                    const std::string closing(MemberText(line, "closing"));
                    ASSERT_TRUE(casters.contains(caster)) << line;
                    ASSERT_TRUE(openings.contains(opening)) << line;
                    ASSERT_TRUE(closings.contains(closing)) << line;
                    // An entry that ends with a hyphen takes the next one directly, any other gets
                    // a space: "Eis-" and "Sturm" give "Eis-Sturm". The caster is followed by a
                    // space in any case.
                    const auto joined = [](const std::string& entry) {
                        return entry.ends_with('-') ? entry : entry + " ";
                    };
                    std::string attack = caster + " " + joined(opening);
                    // 10 is the length of "middle":[ and the search for the closing bracket relies
                    // on built-in words that hold none.
                    const std::size_t middleStart = line.find("\"middle\":[") + 10;
                    std::string_view middle =
                        line.substr(middleStart, line.find(']', middleStart) - middleStart);
                    std::size_t count = 0;
                    // `middle` starts at an opening quote in each round. For "Eis","Feuer" the
                    // closing quote is at 4, the word is the 3 characters from 1 on, and removing
                    // 4 + 2 characters leaves "Feuer" with its quotes.
                    while (!middle.empty()) {
                        const std::size_t close = middle.find('"', 1);
                        const std::string word(middle.substr(1, close - 1));
                        ASSERT_TRUE(middleWords.contains(word)) << line;
                        attack += joined(word);
                        ++count;
                        // After the last word no comma follows, so close + 2 is one more than what
                        // is left, and remove_prefix must not go past the end.
                        middle.remove_prefix(std::min(middle.size(), close + 2)); // ",
                    }
                    EXPECT_LE(count, static_cast<std::size_t>(maxLength - 2)) << line;
                    middleCounts.insert(count);
                    EXPECT_EQ(attack + closing, MemberText(line, "attack")) << line;
                }
            }
        }
        // With maxLength 9 there can be 0 to 7 middle words, which makes 8 counts. If one never
        // came up, the checks above would not have covered it.
        EXPECT_EQ(middleCounts.size(), 8u) << "not every count of middle words was tried";
    }
}

} // namespace
} // namespace vostrimel::cli
