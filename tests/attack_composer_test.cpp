#include "tests/attack_shape.hpp"
#include "tests/reference_composer.hpp"

#include <vostrimel/attack_composer.hpp>
#include <vostrimel/seeded_draw.hpp>
#include <vostrimel/utf8.hpp>

#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace vostrimel {
namespace {

std::u32string Numbered(char32_t prefix, std::size_t i) {
    return {prefix, static_cast<char32_t>(U'0' + i / 10), static_cast<char32_t>(U'0' + i % 10)};
}

// Small tables whose words never occur inside each other: c00, o00, m00, z00, ...
WordLists NumberedWords() {
    WordLists tables{
        std::vector<std::u32string>(CasterEntries), std::vector<std::u32string>(OpeningEntries),
        std::vector<std::u32string>(MiddleEntries), std::vector<std::u32string>(ClosingEntries)};
    for (std::size_t i = 0; i < tables.CasterWords.size(); ++i) {
        tables.CasterWords[i] = Numbered(U'c', i);
    }
    for (std::size_t i = 0; i < tables.OpeningWords.size(); ++i) {
        tables.OpeningWords[i] = Numbered(U'o', i);
        tables.MiddleWords[i] = Numbered(U'm', i);
    }
    for (std::size_t i = 0; i < tables.ClosingWords.size(); ++i) {
        tables.ClosingWords[i] = Numbered(U'z', i);
    }
    return tables;
}

// Hands out a fixed sequence of draws and records the maximum asked for each.
class ScriptedDraws {
public:
    explicit ScriptedDraws(std::vector<std::uint8_t> script) : script(std::move(script)) {}

    std::uint8_t operator()(std::uint8_t max) {
        maxima.push_back(max);
        if (next < script.size()) {
            return script[next++];
        }
        ADD_FAILURE() << "the composition drew more often than scripted";
        return static_cast<std::uint8_t>(next++ % (max + 1u));
    }

    bool Exhausted() const { return next == script.size(); }

    std::vector<std::uint8_t> maxima;

private:
    std::vector<std::uint8_t> script;
    std::size_t next = 0;
};

std::u32string Compose(const WordTables& tables, std::int16_t maxLength, bool allowDoubles,
                       ScriptedDraws& draws) {
    std::u32string attack = ComposeAttack(tables, maxLength, allowDoubles, draws);
    EXPECT_TRUE(draws.Exhausted()) << "scripted draws left over";
    return attack;
}

std::u32string Compose(const WordLists& words, std::int16_t maxLength, bool allowDoubles,
                       ScriptedDraws& draws) {
    return Compose(WordTables(words), maxLength, allowDoubles, draws);
}

TEST(ComposeAttack, JoinsWordsWithSingleSpacesInDrawOrder) {
    const WordTables tables(NumberedWords());
    ScriptedDraws draws({2, 3, 4, 5, 6, 7});
    EXPECT_EQ(Compose(tables, 9, false, draws), U"c03 o04 m05 m06 z07");
    EXPECT_EQ(draws.maxima, (std::vector<std::uint8_t>{7, 17, 39, 39, 39, 25}));

    ScriptedDraws none({0, 1, 2, 3});
    EXPECT_EQ(Compose(tables, 3, true, none), U"c01 o02 z03");
    EXPECT_EQ(none.maxima, (std::vector<std::uint8_t>{1, 17, 39, 25}));
}

TEST(ComposeAttack, MaximumLengthIsTakenAsThreeToNine) {
    const WordTables tables(NumberedWords());
    const std::vector<std::pair<std::int16_t, std::uint8_t>> cases = {
        {3, 1}, {5, 3}, {9, 7}, {2, 1}, {-32768, 1}, {10, 7}, {32767, 7}};
    for (const auto& [maxLength, countMax] : cases) {
        ScriptedDraws draws({0, 0, 0, 0});
        ComposeAttack(tables, maxLength, false, draws);
        EXPECT_EQ(draws.maxima.front(), countMax) << "maxLength " << maxLength;
    }
}

TEST(ComposeAttack, DrawsAboveTheirMaximumAreFoldedIntoRange) {
    const WordTables tables(NumberedWords());
    ScriptedDraws draws({255, 255, 255, 255, 255});
    // 255 % 2 = 1 middle word; 255 % 18 = 3; 255 % 40 = 15; 255 % 26 = 21.
    EXPECT_EQ(Compose(tables, 3, false, draws), U"c03 o15 m15 z21");
}

// The draws of RandomIndex reach every entry and every number of middle words:
// a fold or a bound on them that left some out would show here. 3000 attacks
// miss a given entry with odds below 1e-40.
TEST(ComposeAttack, UnseededDrawsReachEveryWordAndEveryLength) {
    const WordTables tables(NumberedWords());
    std::set<std::u32string> seen;
    std::set<std::size_t> middleCounts;
    for (int i = 0; i < 3000; ++i) {
        const std::u32string attack = ComposeAttack(tables, 9, false);
        std::size_t middle = 0;
        for (std::size_t start = 0; start < attack.size(); start += 4) {
            const std::u32string word = attack.substr(start, 3);
            middle += word.front() == U'm';
            seen.insert(word);
        }
        middleCounts.insert(middle);
    }
    const auto expectAllSeen = [&seen](const auto& table) {
        for (const std::u32string& word : table) {
            EXPECT_EQ(seen.count(word), 1u) << ToUtf8(word) << " was never drawn";
        }
    };
    expectAllSeen(tables.CasterWords());
    expectAllSeen(tables.OpeningWords());
    expectAllSeen(tables.MiddleWords());
    expectAllSeen(tables.ClosingWords());
    EXPECT_EQ(middleCounts, (std::set<std::size_t>{0, 1, 2, 3, 4, 5, 6, 7}));
}

TEST(ComposeAttack, HyphenatedWordsJoinTheNextWordDirectly) {
    WordLists tables = NumberedWords();
    tables.OpeningWords[2] = U"Xxxx-";
    tables.ClosingWords[3] = U"Yyyy";
    tables.OpeningWords[4] = U"Xxxxxxxxxxxxxxx-";
    tables.ClosingWords[5] = U"Yyyyyyyyyyy";
    tables.MiddleWords[6] = U"Mmm-";

    ScriptedDraws joined({0, 1, 2, 3});
    EXPECT_EQ(Compose(tables, 3, false, joined), U"c01 Xxxx-Yyyy");
    // 16 + 11 characters make a chain longer than 25: it breaks after the hyphen.
    ScriptedDraws broken({0, 1, 4, 5});
    EXPECT_EQ(Compose(tables, 3, false, broken), U"c01 Xxxxxxxxxxxxxxx- Yyyyyyyyyyy");
    ScriptedDraws middle({1, 1, 2, 6, 3});
    EXPECT_EQ(Compose(tables, 3, false, middle), U"c01 Xxxx-Mmm-Yyyy");
}

TEST(ComposeAttack, LongChainsBreakAfterThePreviousHyphen) {
    WordLists tables = NumberedWords();
    tables.OpeningWords[1] = U"Cccccccccc-";
    tables.MiddleWords[2] = U"Ddddddd-";
    tables.MiddleWords[3] = U"Eeeeeeee-";
    tables.ClosingWords[4] = U"Zz";
    tables.OpeningWords[5] = U"Gggggggg-";
    tables.MiddleWords[6] = U"Hhhhh-";
    tables.MiddleWords[7] = U"Iiiiii-";
    tables.ClosingWords[8] = U"Jjjjjjj";

    ScriptedDraws middle({2, 0, 1, 2, 3, 4});
    EXPECT_EQ(Compose(tables, 9, false, middle), U"c00 Cccccccccc-Ddddddd- Eeeeeeee-Zz");
    ScriptedDraws closing({2, 0, 5, 6, 7, 8});
    EXPECT_EQ(Compose(tables, 9, false, closing), U"c00 Gggggggg-Hhhhh-Iiiiii- Jjjjjjj");
}

TEST(ComposeAttack, OpeningWordIsNeverBrokenItself) {
    WordLists tables = NumberedWords();
    tables.OpeningWords[1] = U"Aaaaaaaaaaaaa-Bbbbbbbbbbbbb-";
    tables.MiddleWords[2] = U"Cc-";
    tables.ClosingWords[3] = U"Zz";
    ScriptedDraws draws({1, 0, 1, 2, 3});
    EXPECT_EQ(Compose(tables, 3, false, draws), U"c00 Aaaaaaaaaaaaa-Bbbbbbbbbbbbb- Cc-Zz");
}

TEST(ComposeAttack, WithDoublesAWordMayRecurButNeverAfterItselfOrAWordContainingIt) {
    WordLists tables = NumberedWords();
    tables.MiddleWords[7] = U"Firestorm";
    tables.MiddleWords[8] = U"Fire";
    // m05 directly after m05 is drawn again; after m06 it is welcome.
    ScriptedDraws repeat({3, 0, 1, 5, 5, 6, 5, 2});
    EXPECT_EQ(Compose(tables, 9, true, repeat), U"c00 o01 m05 m06 m05 z02");
    ScriptedDraws contained({2, 0, 1, 7, 8, 8, 9, 2});
    EXPECT_EQ(Compose(tables, 9, true, contained), U"c00 o01 Firestorm m09 z02");
    ScriptedDraws container({2, 0, 1, 8, 7, 2});
    EXPECT_EQ(Compose(tables, 9, true, container), U"c00 o01 Fire Firestorm z02");
}

TEST(ComposeAttack, WithoutDoublesNoMiddleWordRepeatsOrStandsInsideAUsedOne) {
    WordLists tables = NumberedWords();
    tables.MiddleWords[7] = U"Firestorm";
    tables.MiddleWords[8] = U"Fire";
    ScriptedDraws repeat({3, 0, 1, 5, 5, 6, 6, 5, 7, 2});
    EXPECT_EQ(Compose(tables, 9, false, repeat), U"c00 o01 m05 m06 Firestorm z02");
    ScriptedDraws contained({2, 0, 1, 7, 8, 9, 2});
    EXPECT_EQ(Compose(tables, 9, false, contained), U"c00 o01 Firestorm m09 z02");
    // Joined in the attack, compound parts make text that is in no used word.
    tables.MiddleWords[10] = U"Eis-";
    tables.MiddleWords[11] = U"Berg-";
    tables.MiddleWords[12] = U"s-Berg-";
    ScriptedDraws joined({3, 0, 1, 10, 11, 12, 2});
    EXPECT_EQ(Compose(tables, 9, false, joined), U"c00 o01 Eis-Berg-s-Berg-z02");
    // Middle words are never compared with the opening word.
    tables.OpeningWords[1] = U"m05";
    ScriptedDraws opening({1, 0, 1, 5, 2});
    EXPECT_EQ(Compose(tables, 3, false, opening), U"c00 m05 m05 z02");
}

TEST(ComposeAttack, ClosingWordNeverAlreadyOccursInTheAttack) {
    WordLists tables = NumberedWords();
    tables.CasterWords[1] = U"Sensei Boom";
    tables.OpeningWords[2] = U"Grand Slam";
    tables.MiddleWords[3] = U"Thunderclap";
    tables.ClosingWords[0] = U"Boom";       // inside the caster name
    tables.ClosingWords[1] = U"Slam";       // inside a phrase
    tables.ClosingWords[2] = U"clap";       // inside a longer word
    tables.ClosingWords[3] = U"Thunder";    // at the start of one
    tables.ClosingWords[4] = U"slam";       // the test is case-sensitive
    tables.ClosingWords[5] = U"Boom Grand"; // across the space between two entries
    ScriptedDraws draws({1, 1, 2, 3, 0, 1, 2, 3, 5, 4});
    EXPECT_EQ(Compose(tables, 3, false, draws), U"Sensei Boom Grand Slam Thunderclap slam");
}

TEST(ComposeAttack, TablesThatLeaveNoWordToDrawAreReportedInsteadOfHanging) {
    const WordTables unfilled;
    const WordLists numberedWords = NumberedWords();
    const WordTables numbered(numberedWords);
    WordLists words = numberedWords;
    words.MiddleWords.assign(MiddleEntries, U"m00");
    const WordTables oneMiddleWord(words);
    words = numberedWords;
    words.MiddleWords[0].clear();
    const WordTables emptyMiddleWord(words);
    words = numberedWords;
    words.ClosingWords.assign(ClosingEntries, U"c");
    const WordTables closingInEveryAttack(words);
    struct Case {
        const char* name;
        const WordTables& tables;
        bool allowDoubles;
    };
    const std::vector<Case> cases = {
        {"unfilled tables", unfilled, false},
        {"unfilled tables, doubles allowed", unfilled, true},
        {"one distinct middle word", oneMiddleWord, false},
        {"one distinct middle word, doubles allowed", oneMiddleWord, true},
        {"an empty middle word", emptyMiddleWord, false},
        {"every closing word inside the caster", closingInEveryAttack, true},
    };
    for (const Case& c : cases) {
        // Length 9 with the first draw 7: seven middle words are wanted.
        int draws = 0;
        auto drawSeven = [&draws](std::uint8_t max) {
            return static_cast<std::uint8_t>(draws++ == 0 ? 7 : 0) % (max + 1);
        };
        EXPECT_THROW(ComposeAttack(c.tables, 9, c.allowDoubles, drawSeven), std::invalid_argument)
            << c.name;
        EXPECT_LT(draws, 10000) << c.name << ": gave up within a bound";
    }
    // A draw that never changes: the second middle word repeats the first.
    auto always255 = [](std::uint8_t) -> std::uint8_t { return 255; };
    EXPECT_THROW(ComposeAttack(numbered, 9, false, always255), std::invalid_argument);
    EXPECT_THROW(ComposeAttack(numbered, 9, true, always255), std::invalid_argument);
    // Good tables and a bad draw: the message names both possible causes.
    try {
        ComposeAttack(numbered, 9, false, always255);
    } catch (const std::invalid_argument& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("word tables"), std::string::npos) << message;
        EXPECT_NE(message.find("the draw"), std::string::npos) << message;
    }
}

// Positions in an attack count in 32 bits: tables take no entry longer than
// 65535 characters, at the edge of either table.
TEST(WordTables, EntriesOfMoreThan65535CharactersAreRefused) {
    WordLists words = NumberedWords();
    words.MiddleWords[39].assign(65535, U'a');
    const WordTables longest(words);
    EXPECT_EQ(longest.MiddleWords()[39].size(), 65535u);
    words.MiddleWords[39].push_back(U'a');
    EXPECT_THROW(WordTables{words}, std::length_error);
    words = NumberedWords();
    words.CasterWords[0].assign(65536, U'a');
    EXPECT_THROW(WordTables{words}, std::length_error);
}

// Numbered entries, "c000" on, for tables of `size` entries.
std::vector<std::u32string> NumberedTable(char32_t prefix, std::size_t size) {
    std::vector<std::u32string> table;
    for (std::size_t i = 0; i < size; ++i) {
        table.push_back({prefix, static_cast<char32_t>(U'0' + i / 100),
                         static_cast<char32_t>(U'0' + i / 10 % 10),
                         static_cast<char32_t>(U'0' + i % 10)});
    }
    return table;
}

TEST(WordTables, TakeTablesOfOneTo255EntriesEach) {
    struct Case {
        std::vector<std::u32string> WordLists::*table;
        std::size_t size;
        bool taken;
    };
    const std::vector<Case> cases = {
        {&WordLists::CasterWords, 0, false},   {&WordLists::CasterWords, 1, true},
        {&WordLists::OpeningWords, 255, true}, {&WordLists::OpeningWords, 256, false},
        {&WordLists::MiddleWords, 0, false},   {&WordLists::MiddleWords, 255, true},
        {&WordLists::ClosingWords, 1, true},   {&WordLists::ClosingWords, 256, false},
    };
    for (const Case& c : cases) {
        WordLists words = NumberedWords();
        words.*c.table = NumberedTable(U'x', c.size);
        if (c.taken) {
            EXPECT_EQ(WordTables(words).Entries().*c.table, words.*c.table) << c.size;
        } else {
            EXPECT_THROW(WordTables{words}, std::invalid_argument) << c.size;
        }
    }
    EXPECT_EQ(MaxTableEntries, 255u);
}

// Each draw asks for n - 1 from a table of n entries, and a draw above that
// is folded into range, whatever the sizes.
TEST(ComposeAttack, DrawsFromTablesOfAnySizeAreSizedToThem) {
    const WordTables tables(WordLists{NumberedTable(U'c', 1), NumberedTable(U'o', 7),
                                      NumberedTable(U'm', 255), NumberedTable(U'z', 2)});
    ScriptedDraws draws({2, 200, 9, 254, 3, 1});
    EXPECT_EQ(Compose(tables, 9, false, draws), U"c000 o002 m254 m003 z001");
    const std::vector<std::uint8_t> maxima = {7, 0, 6, 254, 254, 1};
    EXPECT_EQ(draws.maxima, maxima);
    const WordTables single(WordLists{NumberedTable(U'c', 1), NumberedTable(U'o', 1),
                                      NumberedTable(U'm', 1), NumberedTable(U'z', 1)});
    ScriptedDraws one({1, 0, 0, 0, 0});
    EXPECT_EQ(Compose(single, 3, false, one), U"c000 o000 m000 z000");
}

struct WrapCase {
    std::u32string before;
    std::u32string after;
};

TEST(WrapLastSegment, BreaksOnceAfterTheRightHyphen) {
    const std::vector<WrapCase> cases = {
        // The two worked examples.
        {U"x Cccccccccc-Ddddddd-Eeeeeeee-", U"x Cccccccccc-Ddddddd- Eeeeeeee-"},
        {U"x Gggggggg-Hhhhh-Iiiiii-Jjjjjjj", U"x Gggggggg-Hhhhh-Iiiiii- Jjjjjjj"},
        // 25 characters stay whole; 26 break.
        {U"x Aaaaaaaaaaaa-Bbbbbbbbbbbb", U"x Aaaaaaaaaaaa-Bbbbbbbbbbbb"},
        {U"x Aaaaaaaaaaaa-Bbbbbbbbbbbbb", U"x Aaaaaaaaaaaa- Bbbbbbbbbbbbb"},
        // No suitable hyphen: the space goes in front of the attack.
        {U"Abcdefghijklmnopqrstuvwxyz", U" Abcdefghijklmnopqrstuvwxyz"},
        {U"Aaaaaaaaaaaaaaaaaaaaaaaaa-", U" Aaaaaaaaaaaaaaaaaaaaaaaaa-"},
        // The last hyphen may stand before the segment.
        {U"Ab-c Abcdefghijklmnopqrstuvwxyz", U"Ab- c Abcdefghijklmnopqrstuvwxyz"},
        // A break is made once, however long the segment stays.
        {U"Aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa-Bbbbb", U"Aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa- Bbbbb"},
        {U"", U""},
        {U"-", U"-"},
    };
    for (const WrapCase& row : cases) {
        std::u32string attack = row.before;
        WrapLastSegment(attack);
        EXPECT_EQ(attack, row.after);
    }
}

TEST(ComposeAttack, RealAttacksHaveTheirShapeInEverySetting) {
    for (const WordLanguage language : {WordLanguage::English, WordLanguage::German}) {
        WordTables tables;
        FillWordLists(tables, language);
        for (std::int16_t maxLength = 3; maxLength <= 9; ++maxLength) {
            for (const bool allowDoubles : {false, true}) {
                for (int i = 0; i < 300; ++i) {
                    const std::u32string attack = ComposeAttack(tables, maxLength, allowDoubles);
                    ASSERT_TRUE(HasAttackShape(attack, tables, language))
                        << "maxLength " << maxLength << ", attack " << i;
                }
            }
        }
    }
}

// Tables no one would write: half of them of odd sizes, words of a few
// letters, hyphens and spaces in any place, empty words, and now and then a word too long for any
// line (with or without hyphens and spaces), so that every shortcut of the composer meets the cases
// it must get right.
WordLists HostileWords(SeededDraw& random) {
    const auto word = [&random] {
        std::u32string text;
        const std::uint8_t kind = random(15);
        if (kind == 0) { // a long word, all letters half of the time
            const std::uint8_t letters = random(1) == 0 ? 1 : 4;
            for (int i = 100 + random(120); i > 0; --i) {
                text += U"ab- "[random(letters)];
            }
        } else if (kind == 1) { // hyphens and spaces anywhere, or an empty word
            for (int i = random(8); i > 0; --i) {
                text += U"aab-- "[random(5)];
            }
        } else { // a compound part, as most German words are, or a plain word
            for (int i = 1 + random(9); i > 0; --i) {
                text += U"ab-"[random(kind < 4 ? 2 : 1)];
            }
            if (kind >= 6) {
                text += U'-';
            }
        }
        return text;
    };
    // Half of the time the built-in sizes, else any from 1 to 255.
    const bool builtInSizes = random(1) == 0;
    const auto size = [&random, builtInSizes](std::size_t builtIn) {
        return builtInSizes ? builtIn : std::size_t{1} + random(254);
    };
    WordLists tables{std::vector<std::u32string>(size(CasterEntries)),
                     std::vector<std::u32string>(size(OpeningEntries)),
                     std::vector<std::u32string>(size(MiddleEntries)),
                     std::vector<std::u32string>(size(ClosingEntries))};
    for (auto& entry : tables.CasterWords) {
        entry = word();
    }
    for (auto& entry : tables.OpeningWords) {
        entry = word();
    }
    for (auto& entry : tables.MiddleWords) {
        entry = word();
    }
    for (auto& entry : tables.ClosingWords) {
        entry = word();
    }
    return tables;
}

// The places in their tables of the entries an attack holds, as its views
// give them: caster, opening, the middle words, closing.
std::vector<std::size_t> PlacesOf(const Attack& attack) {
    std::vector<std::size_t> places{attack.CasterView().index, attack.OpeningView().index};
    for (std::size_t i = 0; i < attack.MiddleWordCount(); ++i) {
        places.push_back(attack.MiddleWordView(i).index);
    }
    places.push_back(attack.ClosingView().index);
    return places;
}

// The texts of an attack's entries, in UTF-32 and in UTF-8, as its views give
// them.
std::vector<std::u32string> EntryTextsOf(const Attack& attack) {
    std::vector<AttackEntryView> views{attack.CasterView(), attack.OpeningView()};
    for (std::size_t i = 0; i < attack.MiddleWordCount(); ++i) {
        views.push_back(attack.MiddleWordView(i));
    }
    views.push_back(attack.ClosingView());
    std::vector<std::u32string> texts;
    for (const AttackEntryView& view : views) {
        texts.emplace_back(view.text);
        EXPECT_EQ(std::string(view.utf8), ToUtf8(texts.back()));
    }
    return texts;
}

// The texts of the entries at `places` of `tables`, in the attack's order.
std::vector<std::u32string> EntryTextsAt(const WordTables& tables,
                                         const std::vector<std::size_t>& places) {
    std::vector<std::u32string> texts{tables.CasterWords()[places.front()],
                                      tables.OpeningWords()[places[1]]};
    for (std::size_t i = 2; i + 1 < places.size(); ++i) {
        texts.push_back(tables.MiddleWords()[places[i]]);
    }
    texts.push_back(tables.ClosingWords()[places.back()]);
    return texts;
}

// The entries an attack holds are the ones it kept, in order, not the ones
// the rules made it draw again: a repeat, a word after itself, a closing word
// that occurs in the attack.
TEST(Attack, HoldsTheEntriesItKeptNotThoseItDrewAgain) {
    struct Case {
        const char* name;
        WordLists words;
        bool allowDoubles;
        std::vector<std::uint8_t> draws;
        std::vector<std::size_t> places;
    };
    const std::vector<Case> cases = {
        {"a repeat drawn again",
         NumberedWords(),
         false,
         {2, 2, 3, 10, 10, 11, 5},
         {2, 3, 10, 11, 5}},
        {"a word after itself",
         NumberedWords(),
         true,
         {3, 2, 3, 10, 10, 11, 10, 5},
         {2, 3, 10, 11, 10, 5}},
        {"no middle word", NumberedWords(), false, {0, 17, 39, 25}, {17, 39, 25}},
        // "Feu-" again is refused, though "Feu-Follet-" after it begins with it;
        // the closing word "Feu" occurs in the attack.
        {"a refused word inside the next one and a refused closing",
         WordLists{{U"Jeanne"}, {U"Grand-"}, {U"Feu-", U"Feu-Follet-"}, {U"Feu", U"Coup"}},
         false,
         {2, 0, 0, 0, 0, 1, 0, 1},
         {0, 0, 0, 1, 1}},
    };
    for (const Case& row : cases) {
        const WordTables tables(row.words);
        ScriptedDraws draws(row.draws);
        const Attack attack = vostrimel::Compose(tables, 9, row.allowDoubles, DrawFunction(draws));
        EXPECT_TRUE(draws.Exhausted()) << row.name;
        EXPECT_EQ(PlacesOf(attack), row.places) << row.name;
        EXPECT_EQ(EntryTextsOf(attack), EntryTextsAt(tables, row.places)) << row.name;
        EXPECT_THROW(attack.MiddleWordView(attack.MiddleWordCount()), std::out_of_range)
            << row.name;
    }
    const Attack none;
    EXPECT_EQ(none.MiddleWordCount(), 0u);
    EXPECT_TRUE(none.CasterView().text.empty());
    EXPECT_TRUE(none.ClosingView().utf8.empty());
}

// Every form the attack is written out in, against the reference's text with
// and without its break spaces, and both made from the same draws; its
// entries against those the reference kept.
TEST(ComposeAttack, MakesWhatTheRulesReadOneStepAfterAnotherOnHostileTables) {
    SeededDraw random(99);
    int compared = 0;
    int broken = 0;
    for (int round = 0; round < 3000; ++round) {
        const WordTables tables(HostileWords(random));
        const auto maxLength = static_cast<std::int16_t>(3 + random(6));
        const bool allowDoubles = random(1) == 1;
        const std::uint64_t seed = random(255);
        SeededDraw composerDraw(seed);
        std::optional<Attack> attack;
        try {
            attack = Compose(tables, maxLength, allowDoubles, composerDraw);
        } catch (const std::invalid_argument&) {
            continue; // tables that leave no word: the bounded retries have their own test
        }
        SeededDraw referenceDraw(seed);
        const auto expected =
            ReferenceCompose(tables, maxLength, allowDoubles, referenceDraw, 100000);
        ASSERT_TRUE(expected.has_value()) << "round " << round;
        ASSERT_EQ(ToUtf8(attack->Shown()), ToUtf8(expected->shown)) << "round " << round;
        ASSERT_EQ(ToUtf8(attack->Text()), ToUtf8(expected->text)) << "round " << round;
        ASSERT_EQ(PlacesOf(*attack), expected->entries) << "round " << round;
        ASSERT_EQ(EntryTextsOf(*attack), EntryTextsAt(tables, expected->entries))
            << "round " << round;
        std::string utf8 = "before ";
        attack->AppendUtf8(utf8);
        ASSERT_EQ(utf8, "before " + ToUtf8(expected->text)) << "round " << round;
        utf8.clear();
        attack->AppendShownUtf8(utf8);
        ASSERT_EQ(utf8, ToUtf8(expected->shown)) << "round " << round;
        // Both took the same draws.
        ASSERT_EQ(composerDraw(255), referenceDraw(255)) << "round " << round;
        broken += expected->shown != expected->text ? 1 : 0;
        ++compared;
    }
    EXPECT_GT(compared, 2000);
    EXPECT_GT(broken, 500); // the breaks were tried, not only joined text
}

// Every form an attack is written out in, to compare an attack with itself.
struct AttackForms {
    std::u32string shown;
    std::u32string text;
    std::string shownUtf8;
    std::string utf8;
    std::vector<std::size_t> places;
    std::vector<std::u32string> entryTexts; // as its views give them
    bool operator==(const AttackForms&) const = default;
};

void PrintTo(const AttackForms& forms, std::ostream* out) {
    *out << '"' << forms.utf8 << "\", shown \"" << forms.shownUtf8 << '"';
}

AttackForms FormsOf(const Attack& attack) {
    AttackForms forms{attack.Shown(),   attack.Text(),       {}, {},
                      PlacesOf(attack), EntryTextsOf(attack)};
    attack.AppendShownUtf8(forms.shownUtf8);
    attack.AppendUtf8(forms.utf8);
    return forms;
}

// An attack owns what it needs: whatever becomes of the tables it was composed
// from (a temporary gone, the variable given other tables, a refill in the
// other language), it gives what it gave when it was made, in every form, and
// the views of its entries still show them.
TEST(Attack, GivesTheSameTextWhateverBecomesOfItsTables) {
    WordTables german;
    FillWordLists(german, WordLanguage::German);
    const WordLists germanWords = german.Entries();
    WordLists longWords = NumberedWords();
    for (auto* table : {&longWords.MiddleWords, &longWords.OpeningWords}) {
        for (std::u32string& entry : *table) {
            entry = std::u32string(300, U'w') + U'-';
        }
    }
    // Seed 1 gives a German attack with break spaces, checked below.
    const auto composed = [](const WordTables& tables) {
        SeededDraw draw(1);
        return Compose(tables, 9, false, draw);
    };
    const AttackForms expected = FormsOf(composed(german));
    ASSERT_NE(expected.shown, expected.text);

    const Attack fromTemporary = composed(WordTables(germanWords));
    EXPECT_EQ(FormsOf(fromTemporary), expected) << "composed from a temporary";

    WordTables reassigned(germanWords);
    const Attack beforeReassigning = composed(reassigned);
    reassigned = WordTables(longWords);
    EXPECT_EQ(FormsOf(beforeReassigning), expected) << "its tables given longer words";

    WordTables refilled;
    FillWordLists(refilled, WordLanguage::German);
    const Attack beforeRefilling = composed(refilled);
    FillWordLists(refilled, WordLanguage::English);
    EXPECT_EQ(FormsOf(beforeRefilling), expected) << "its tables refilled in English";

    std::optional<Attack> copy;
    {
        const WordTables tables(germanWords);
        const Attack original = composed(tables);
        copy = original;
    }
    EXPECT_EQ(FormsOf(*copy), expected) << "a copy that outlives the original and its tables";
}

// ComposeAttack gives the window's form, Shown(); on the real tables the text
// without break spaces is what the copy rule makes of it.
TEST(ComposeAttack, GivesTheAttackWithBreakSpacesAndTextWithoutThem) {
    WordTables tables;
    FillWordLists(tables, WordLanguage::German);
    SeededDraw first(42);
    SeededDraw second(42);
    int broken = 0;
    for (int i = 0; i < 500; ++i) {
        const std::u32string shown = ComposeAttack(tables, 9, false, first);
        const Attack attack = Compose(tables, 9, false, second);
        ASSERT_EQ(attack.Shown(), shown);
        std::u32string copied;
        for (const char32_t c : shown) {
            if (c != U' ' || copied.empty() || copied.back() != U'-') {
                copied += c;
            }
        }
        ASSERT_EQ(attack.Text(), copied);
        broken += shown != copied ? 1 : 0;
    }
    EXPECT_GT(broken, 50);
}

// What the composition makes of a fixed run of draws on the real tables: every
// length, 200 attacks each, from one seed. A seed's attacks hold within one
// version: a change that makes other attacks from the same draws (or draws
// more or less often) fails here, and with it every seeded run; a new version
// whose words change pins them anew, once, on purpose.
TEST(ComposeAttack, TheSameDrawsGiveTheSameAttacksWithinAVersion) {
    struct Case {
        WordLanguage language;
        bool allowDoubles;
        std::uint64_t hash;
        std::uint64_t draws;
        std::string firstAttack;
    };
    const std::vector<Case> cases = {
        {WordLanguage::English, false, 0x434311865a741fcbULL, 8512,
         "Raven Full Power Nunchaku Flying Kick"},
        {WordLanguage::English, true, 0x9f3a4b7d641f1574ULL, 8482,
         "Raven Full Power Nunchaku Flying Kick"},
        {WordLanguage::German, false, 0x979d73120929fce6ULL, 8512,
         "Rabe Volle Kanne Nunchaku-Sprungtritt"},
        {WordLanguage::German, true, 0xc82fb5e19b83ea46ULL, 8482,
         "Rabe Volle Kanne Nunchaku-Sprungtritt"},
    };
    for (const Case& c : cases) {
        WordTables tables;
        FillWordLists(tables, c.language);
        SeededDraw seeded(2026);
        std::uint64_t draws = 0;
        auto countedDraw = [&](std::uint8_t max) {
            ++draws;
            return seeded(max);
        };
        std::uint64_t hash = 14695981039346656037ULL; // FNV-1a over the characters
        std::string first;
        for (std::int16_t maxLength = 3; maxLength <= 9; ++maxLength) {
            for (int i = 0; i < 200; ++i) {
                const std::u32string attack =
                    ComposeAttack(tables, maxLength, c.allowDoubles, countedDraw);
                if (first.empty()) {
                    first = ToUtf8(attack);
                }
                for (const char32_t character : attack + U'\n') {
                    hash = (hash ^ character) * 1099511628211ULL;
                }
            }
        }
        const std::string setting =
            std::string(c.language == WordLanguage::English ? "English" : "German") +
            (c.allowDoubles ? ", doubles" : ", no doubles");
        EXPECT_EQ(first, c.firstAttack) << setting;
        EXPECT_EQ(draws, c.draws) << setting;
        EXPECT_EQ(hash, c.hash) << setting << std::hex << ": 0x" << hash;
    }
}

} // namespace
} // namespace vostrimel
