/*
 * Fills word tables for English and German and checks them with exact counts, so that changing an
 * entry, even a harmless-looking one, can shift a number and needs the matching expectation
 * updated. Small predicates on a single entry feed the counting helpers, which take tables as
 * spans, and Get picks a table by enumerator so that tests can loop over them. Each test fills its
 * own tables, so no state passes between tests and their order is free. Several counts support
 * each other: distinct entries within a table, for example, are what make the shared-entry counts
 * independent of argument order.
 */
#include <vostrimel/utf8.hpp>
#include <vostrimel/word_tables.hpp>

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace vostrimel {
namespace {

using Table = std::span<const std::u32string>;
using Rule = std::function<bool(const std::u32string&)>;

WordTables Filled(WordLanguage language) {
    WordTables tables;
    FillWordLists(tables, language);
    return tables;
}

// The empty check comes first because back() needs at least one character.
bool EndsWithHyphen(const std::u32string& word) {
    return !word.empty() && word.back() == U'-';
}
bool HasHyphen(const std::u32string& word) {
    return word.find(U'-') != std::u32string::npos;
}
// Looks at the first hyphen alone: it counts as inner when it stands before the last character.
// "A-B-" finds index 1, below 3, so it is true; "AB-" finds index 2, not below 2, so it is false.
// Without a hyphen, find gives npos, which is never below the last index.
bool HasInnerHyphen(const std::u32string& word) {
    return !word.empty() && word.find(U'-') < word.size() - 1;
}
bool HasSpace(const std::u32string& word) {
    return word.find(U' ') != std::u32string::npos;
}

// Counts spaces and adds one, so "a b" gives 2. An empty entry would give 1, and a leading,
// trailing or doubled space would count as a further word; the test of edge spaces below rules out
// the first two.
std::size_t Words(const std::u32string& entry) {
    return static_cast<std::size_t>(std::count(entry.begin(), entry.end(), U' ')) + 1;
}

std::size_t CountWhere(Table table, const Rule& rule) {
    return static_cast<std::size_t>(std::count_if(table.begin(), table.end(), rule));
}

// Compares by text, wherever the entries stand. Entries of a are counted one by one, so a text
// repeated in a would count more than once, while repeats in b make no difference.
std::size_t CountShared(Table a, Table b) {
    const std::set<std::u32string> inB(b.begin(), b.end());
    return CountWhere(a, [&](const std::u32string& word) { return inB.contains(word); });
}

// Needs b to be at least as long as a, because the loop is bounded by a alone. Equal texts at
// different indexes do not count here; CountShared finds those.
std::size_t CountSameAtIndex(Table a, Table b) {
    std::size_t same = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        same += a[i] == b[i] ? 1 : 0;
    }
    return same;
}

enum class Which { Caster, Opening, Middle, Closing };

// The result is a view, not a copy, so the WordTables passed in must outlive it.
Table Get(const WordTables& tables, Which which) {
    switch (which) {
    case Which::Caster:
        return tables.CasterWords();
    case Which::Opening:
        return tables.OpeningWords();
    case Which::Middle:
        return tables.MiddleWords();
    case Which::Closing:
        return tables.ClosingWords();
    }
    // Reached just for a value outside the four enumerators; the empty span then makes each count
    // over it zero.
    return {};
}

// One row of the counting test. The rule is a std::function so that a row can hold a plain
// function such as HasHyphen as well as a lambda that carries a captured limit.
struct CountedRule {
    const char* name;
    WordLanguage language;
    Which table;
    Rule rule;
    std::size_t expected;
};

TEST(WordTables, EveryCountedRuleOfEachTableHolds) {
    using enum WordLanguage;
    using enum Which;
    // HasSpace excludes single words, so this means one or two spaces.
    const auto twoOrThreeWords = [](const std::u32string& e) {
        return HasSpace(e) && Words(e) <= 3;
    };
    const auto twoWords = [](const std::u32string& e) { return Words(e) == 2; };
    // The limit is captured by value, since the returned lambda outlives this call. The comparison
    // is strict: with 14, an entry of 14 characters passes unnoticed and one of 15 is counted.
    const auto longerThan = [](std::size_t n) {
        return [n](const std::u32string& e) { return e.size() > n; };
    };
    // Rows work in pairs. Twelve English openings have a space and twelve have two or three words,
    // so none has four or more; likewise nine casters with spaces and nine of two words leave no
    // longer ones. Of the three German openings with an inner hyphen, two also end in one, which
    // leaves a single opening with just an inner hyphen. An expected 0 for a length over n makes n
    // the upper bound for that table.
    const std::vector<CountedRule> rules = {
        {"English entries with a hyphen", English, Caster, HasHyphen, 0},
        {"English openings with a hyphen", English, Opening, HasHyphen, 0},
        {"English middles with a hyphen", English, Middle, HasHyphen, 0},
        {"English closings with a hyphen", English, Closing, HasHyphen, 0},
        {"German middles ending in a hyphen", German, Middle, EndsWithHyphen, 40},
        {"German middles with an inner hyphen", German, Middle, HasInnerHyphen, 0},
        {"German openings ending in a hyphen", German, Opening, EndsWithHyphen, 26},
        {"German openings with an inner hyphen", German, Opening, HasInnerHyphen, 3},
        {"German openings with inner and final hyphen", German, Opening,
         [](const std::u32string& e) { return HasInnerHyphen(e) && EndsWithHyphen(e); }, 2},
        {"German casters with a hyphen", German, Caster, HasHyphen, 0},
        {"German closings with a hyphen", German, Closing, HasHyphen, 0},
        {"English two-word casters", English, Caster, twoWords, 9},
        {"German two-word casters", German, Caster, twoWords, 9},
        {"English casters with spaces", English, Caster, HasSpace, 9},
        {"German casters with spaces", German, Caster, HasSpace, 9},
        {"English opening phrases", English, Opening, twoOrThreeWords, 12},
        {"English openings with spaces", English, Opening, HasSpace, 12},
        {"English two-word closings", English, Closing, twoWords, 4},
        {"English closings with spaces", English, Closing, HasSpace, 4},
        {"German openings with spaces", German, Opening, HasSpace, 8},
        {"German closings with spaces", German, Closing, HasSpace, 0},
        {"English middles with spaces", English, Middle, HasSpace, 0},
        {"German middles with spaces", German, Middle, HasSpace, 0},
        {"English casters over 14", English, Caster, longerThan(14), 0},
        {"German casters over 14", German, Caster, longerThan(14), 0},
        {"English openings over 21", English, Opening, longerThan(21), 0},
        {"German openings over 21", German, Opening, longerThan(21), 0},
        {"English middles over 12", English, Middle, longerThan(12), 0},
        {"German middles over 12", German, Middle, longerThan(12), 0},
        {"English closings over 12", English, Closing, longerThan(12), 0},
        {"German closings over 12", German, Closing, longerThan(12), 0},
    };
    const WordTables english = Filled(WordLanguage::English);
    const WordTables german = Filled(WordLanguage::German);
    for (const CountedRule& row : rules) {
        const WordTables& tables = row.language == WordLanguage::English ? english : german;
        // EXPECT rather than ASSERT, so one run reports each row that fails, by its name.
        EXPECT_EQ(CountWhere(Get(tables, row.table), row.rule), row.expected) << row.name;
    }
}

TEST(WordTables, GermanOpeningsWithoutHyphenAreMostlyUntranslated) {
    const WordTables english = Filled(WordLanguage::English);
    const WordTables german = Filled(WordLanguage::German);
    std::size_t withoutHyphen = 0;
    std::size_t untranslated = 0;
    // Walks both languages by one index, so the English openings must be at least as many and in
    // the same order as the German ones. With the 26 that end in a hyphen, the 14 counted here
    // make 40 German openings; 14 less 11 leaves three that differ from English.
    for (std::size_t i = 0; i < german.OpeningWords().size(); ++i) {
        if (!EndsWithHyphen(german.OpeningWords()[i])) {
            ++withoutHyphen;
            untranslated += german.OpeningWords()[i] == english.OpeningWords()[i] ? 1 : 0;
        }
    }
    EXPECT_EQ(withoutHyphen, 14u);
    EXPECT_EQ(untranslated, 11u);
}

TEST(WordTables, LanguagesShareExactlyTheStatedEntries) {
    const WordTables english = Filled(WordLanguage::English);
    const WordTables german = Filled(WordLanguage::German);
    EXPECT_EQ(CountSameAtIndex(english.CasterWords(), german.CasterWords()), 14u);
    // The same 11 as among the openings without a final hyphen in the test above, so no opening
    // that ends in a hyphen reads alike in both languages.
    EXPECT_EQ(CountSameAtIndex(english.OpeningWords(), german.OpeningWords()), 11u);
    EXPECT_EQ(CountSameAtIndex(english.ClosingWords(), german.ClosingWords()), 9u);
    // No text shared at any index also means none at the same index, so the middle words need no
    // second count.
    EXPECT_EQ(CountShared(english.MiddleWords(), german.MiddleWords()), 0u);
    // Shared texts stand at the same index: nothing is shared elsewhere.
    EXPECT_EQ(CountShared(english.OpeningWords(), german.OpeningWords()), 11u);
    EXPECT_EQ(CountShared(english.ClosingWords(), german.ClosingWords()), 9u);
}

TEST(WordTables, TwoWordCastersShareOneTitleAndLanguageFormsBuildOnSingleNames) {
    for (const WordLanguage language : {WordLanguage::English, WordLanguage::German}) {
        const WordTables tables = Filled(language);
        // Sets, so repeated titles collapse into one: nine titled casters with one common first
        // word leave a size of 1.
        std::set<std::u32string> titles;
        std::set<std::u32string> singles;
        for (const std::u32string& caster : tables.CasterWords()) {
            const std::size_t space = caster.find(U' ');
            if (space == std::u32string::npos) {
                singles.insert(caster);
            } else {
                titles.insert(caster.substr(0, space));
            }
        }
        EXPECT_EQ(titles.size(), 1u);
        EXPECT_EQ(singles.size(), 9u);
    }
    const WordTables english = Filled(WordLanguage::English);
    const WordTables german = Filled(WordLanguage::German);
    std::vector<std::u32string> differing;
    // Pairs the casters by index and keeps the English form of each that differs. Nine single and
    // nine titled names make 18 casters, of which 14 agree between the languages, leaving the 4
    // expected below.
    for (std::size_t i = 0; i < english.CasterWords().size(); ++i) {
        if (english.CasterWords()[i] != german.CasterWords()[i]) {
            differing.push_back(english.CasterWords()[i]);
        }
    }
    // Two single names and the two titled names built on them.
    ASSERT_EQ(differing.size(), 4u);
    std::size_t singleNames = 0;
    for (const std::u32string& name : differing) {
        if (Words(name) == 1) {
            ++singleNames;
            // The space in front of the name makes the match a whole second word, so a longer name
            // that merely ends in the same letters does not count.
            const auto titled = std::count_if(differing.begin(), differing.end(), [&](auto& other) {
                return Words(other) == 2 && other.ends_with(U" " + name);
            });
            EXPECT_EQ(titled, 1);
        }
    }
    // Two of the four being single names, each with one titled match, the other two are the titled
    // forms.
    EXPECT_EQ(singleNames, 2u);
}

TEST(WordTables, StringsStandInTwoTablesExactlyAsStated) {
    struct Row {
        WordLanguage language;
        Which first;
        Which second;
        std::size_t shared;
    };
    using enum WordLanguage;
    using enum Which;
    // Four tables give six unordered pairs, listed for each language. The order within a pair does
    // not matter, as entries are distinct within their table. Moving or adding a word that another
    // table also holds changes a number here.
    const std::vector<Row> rows = {
        {English, Caster, Opening, 0},  {English, Caster, Middle, 1},
        {English, Caster, Closing, 0},  {English, Opening, Middle, 2},
        {English, Opening, Closing, 2}, {English, Middle, Closing, 1},
        {German, Caster, Opening, 0},   {German, Caster, Middle, 0},
        {German, Caster, Closing, 0},   {German, Opening, Middle, 5},
        {German, Opening, Closing, 0},  {German, Middle, Closing, 0},
    };
    for (const Row& row : rows) {
        const WordTables tables = Filled(row.language);
        EXPECT_EQ(CountShared(Get(tables, row.first), Get(tables, row.second)), row.shared)
            << "language " << static_cast<int>(row.language) << ", tables "
            << static_cast<int>(row.first) << " and " << static_cast<int>(row.second);
    }
}

TEST(WordTables, EntriesAreNonEmptyAndDistinctWithinEachTable) {
    for (const WordLanguage language : {WordLanguage::English, WordLanguage::German}) {
        const WordTables tables = Filled(language);
        for (const Which which : {Which::Caster, Which::Opening, Which::Middle, Which::Closing}) {
            const Table table = Get(tables, which);
            EXPECT_EQ(CountWhere(table, [](auto& e) { return e.empty(); }), 0u);
            // A set drops duplicates, so equal sizes mean that the entries are distinct.
            EXPECT_EQ(std::set<std::u32string>(table.begin(), table.end()).size(), table.size());
            EXPECT_EQ(
                CountWhere(table, [](auto& e) { return e.front() == U' ' || e.back() == U' '; }),
                0u);
        }
    }
}

TEST(WordTables, NoMiddleWordOccursInsideAnother) {
    for (const WordLanguage language : {WordLanguage::English, WordLanguage::German}) {
        const WordTables tables = Filled(language);
        for (const std::u32string& word : tables.MiddleWords()) {
            for (const std::u32string& other : tables.MiddleWords()) {
                // Leaves out the word itself by address, not by text, so an equal text at another
                // index would fail too. The two loops visit each pair in both directions.
                EXPECT_FALSE(&word != &other && other.find(word) != std::u32string::npos)
                    << "a middle word stands inside another";
            }
        }
    }
}

TEST(WordTables, SeveralClosingWordsOccurInsideLongerEntries) {
    for (const WordLanguage language : {WordLanguage::English, WordLanguage::German}) {
        const WordTables tables = Filled(language);
        std::vector<std::u32string> all;
        for (const Which which : {Which::Caster, Which::Opening, Which::Middle, Which::Closing}) {
            const Table table = Get(tables, which);
            all.insert(all.end(), table.begin(), table.end());
        }
        const auto insideLonger = CountWhere(tables.ClosingWords(), [&](const std::u32string& w) {
            return std::any_of(all.begin(), all.end(), [&](const std::u32string& entry) {
                // The list holds the closing words too, and the strict size comparison keeps a
                // word from matching itself or an equal entry of another table.
                return entry.size() > w.size() && entry.find(w) != std::u32string::npos;
            });
        });
        // A lower bound, unlike the exact counts elsewhere. It records that, in contrast to middle
        // words, finding a closing word's text in an entry does not show that the entry is that
        // word.
        EXPECT_GE(insideLonger, 2u);
    }
}

// Every pair of German words that can stand side by side in an attack: an
// entry ending with a hyphen joins the next word directly (a break space may
// follow the hyphen, which still reads as one compound). Not a sample: every
// opening or middle compound part, followed by every middle or closing word.
TEST(WordTables, NoGermanAttackJoinsALoadedCompound) {
    struct Loaded {
        std::u32string part;
        std::u32string next;
    };
    // Compounds with a history no joke should touch, as the words would join.
    const std::vector<Loaded> loaded = {
        {U"Dolch-", U"Stoß"},
        {U"Blitz-", U"Krieg"},
        {U"Kristall-", U"Nacht"},
        {U"End-", U"Sieg"},
    };
    const WordTables german = Filled(WordLanguage::German);
    // Entries without a final hyphen are left out because they do not join the next word. By the
    // counts above this gathers 26 openings and 40 middles.
    std::vector<std::u32string> parts;
    for (const Which which : {Which::Opening, Which::Middle}) {
        for (const std::u32string& entry : Get(german, which)) {
            if (EndsWithHyphen(entry)) {
                parts.push_back(entry);
            }
        }
    }
    std::vector<std::u32string> nextWords;
    for (const Which which : {Which::Middle, Which::Closing}) {
        const Table table = Get(german, which);
        nextWords.insert(nextWords.end(), table.begin(), table.end());
    }
    for (const Loaded& compound : loaded) {
        const std::u32string joined = compound.part + compound.next;
        for (const std::u32string& part : parts) {
            for (const std::u32string& next : nextWords) {
                // Searches within the joined pair instead of comparing it whole, so a longer part
                // that ends in "Dolch-" before a longer word that begins with "Stoß" is caught as
                // well. The search is case-sensitive.
                EXPECT_EQ((part + next).find(joined), std::u32string::npos)
                    << ToUtf8(part) << " then " << ToUtf8(next);
            }
        }
    }
}

TEST(WordTables, GermanWordsUseUmlautsAndSharpS) {
    const WordTables german = Filled(WordLanguage::German);
    std::u32string all;
    for (const Which which : {Which::Caster, Which::Opening, Which::Middle, Which::Closing}) {
        for (const std::u32string& entry : Get(german, which)) {
            all += entry;
        }
    }
    // Case matters: the tables must hold a small ä and ö but a capital Ü. The message prints the
    // code point as a number, 228 for ä.
    for (const char32_t letter : {U'ä', U'ö', U'Ü', U'ß'}) {
        EXPECT_NE(all.find(letter), std::u32string::npos) << static_cast<unsigned>(letter);
    }
    // One element per character: no letter arrives as the two halves of its
    // UTF-8 bytes ("Ã¶" for "ö"), which would also break every length bound.
    for (const char32_t half : {U'Ã', U'Â'}) {
        EXPECT_EQ(all.find(half), std::u32string::npos);
    }
}

TEST(WordTables, RefillingGivesBackTheFirstContents) {
    WordTables tables;
    FillWordLists(tables, WordLanguage::English);
    // Copies taken before the next fill, so that they keep the contents to compare with while the
    // same object is refilled.
    const WordTables english = tables;
    FillWordLists(tables, WordLanguage::German);
    const WordTables german = tables;
    FillWordLists(tables, WordLanguage::English);
    EXPECT_EQ(tables.CasterWords(), english.CasterWords());
    EXPECT_EQ(tables.OpeningWords(), english.OpeningWords());
    EXPECT_EQ(tables.MiddleWords(), english.MiddleWords());
    EXPECT_EQ(tables.ClosingWords(), english.ClosingWords());

    // A fill for the language in force changes nothing.
    FillWordLists(tables, WordLanguage::English);
    EXPECT_EQ(tables.OpeningWords(), english.OpeningWords());

    // Without this, a fill that ignored its language would pass all the comparisons above.
    EXPECT_NE(german.OpeningWords(), english.OpeningWords());
}

} // namespace
} // namespace vostrimel
