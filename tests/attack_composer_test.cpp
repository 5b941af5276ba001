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
    WordLists tables;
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
    words.MiddleWords.fill(U"m00");
    const WordTables oneMiddleWord(words);
    words = numberedWords;
    words.MiddleWords[0].clear();
    const WordTables emptyMiddleWord(words);
    words = numberedWords;
    words.ClosingWords.fill(U"c");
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

// Tables no one would write: words of a few letters, hyphens and spaces in any
// place, empty words, and now and then a word too long for any line (with or
// without hyphens and spaces), so that
// every shortcut of the composer meets the cases it must get right.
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
    WordLists tables;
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

// Every form the attack is written out in, against the reference's text with
// and without its break spaces, and both made from the same draws.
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
    bool operator==(const AttackForms&) const = default;
};

void PrintTo(const AttackForms& forms, std::ostream* out) {
    *out << '"' << forms.utf8 << "\", shown \"" << forms.shownUtf8 << '"';
}

AttackForms FormsOf(const Attack& attack) {
    AttackForms forms{attack.Shown(), attack.Text(), {}, {}};
    attack.AppendShownUtf8(forms.shownUtf8);
    attack.AppendUtf8(forms.utf8);
    return forms;
}

// An attack owns what it needs: whatever becomes of the tables it was composed
// from (a temporary gone, the variable given other tables, a refill in the
// other language), it gives what it gave when it was made, in every form.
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
        {WordLanguage::English, false, 0x6dcb2bd49376193fULL, 8512,
         "Raven Full Power Nunchaku Flying Kick"},
        {WordLanguage::English, true, 0x3e24159aad17dd63ULL, 8482,
         "Raven Full Power Nunchaku Flying Kick"},
        {WordLanguage::German, false, 0xba3972848587d5e2ULL, 8512,
         "Rabe Volle Kanne Nunchaku-Sprungtritt"},
        {WordLanguage::German, true, 0xc54270f3a6f8ef1cULL, 8482,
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
