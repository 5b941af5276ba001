#include "generator/wrap_last_segment.hpp"
#include "tests/attack_shape.hpp"

#include <vostrimel/attack_composer.hpp>
#include <vostrimel/random_index.hpp>
#include <vostrimel/seeded_draw.hpp>
#include <vostrimel/utf8.hpp>

#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>
#include <optional>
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
WordTables NumberedTables() {
    WordTables tables;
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

TEST(ComposeAttack, JoinsWordsWithSingleSpacesInDrawOrder) {
    const WordTables tables = NumberedTables();
    ScriptedDraws draws({2, 3, 4, 5, 6, 7});
    EXPECT_EQ(Compose(tables, 9, false, draws), U"c03 o04 m05 m06 z07");
    EXPECT_EQ(draws.maxima, (std::vector<std::uint8_t>{7, 17, 39, 39, 39, 25}));

    ScriptedDraws none({0, 1, 2, 3});
    EXPECT_EQ(Compose(tables, 3, true, none), U"c01 o02 z03");
    EXPECT_EQ(none.maxima, (std::vector<std::uint8_t>{1, 17, 39, 25}));
}

TEST(ComposeAttack, MaximumLengthIsTakenAsThreeToNine) {
    const WordTables tables = NumberedTables();
    const std::vector<std::pair<std::int16_t, std::uint8_t>> cases = {
        {3, 1}, {5, 3}, {9, 7}, {2, 1}, {-32768, 1}, {10, 7}, {32767, 7}};
    for (const auto& [maxLength, countMax] : cases) {
        ScriptedDraws draws({0, 0, 0, 0});
        ComposeAttack(tables, maxLength, false, draws);
        EXPECT_EQ(draws.maxima.front(), countMax) << "maxLength " << maxLength;
    }
}

TEST(ComposeAttack, DrawsAboveTheirMaximumAreFoldedIntoRange) {
    const WordTables tables = NumberedTables();
    ScriptedDraws draws({255, 255, 255, 255, 255});
    // 255 % 2 = 1 middle word; 255 % 18 = 3; 255 % 40 = 15; 255 % 26 = 21.
    EXPECT_EQ(Compose(tables, 3, false, draws), U"c03 o15 m15 z21");
}

// The draws of RandomIndex reach every entry and every number of middle words:
// a fold or a bound on them that left some out would show here. 3000 attacks
// miss a given entry with odds below 1e-40.
TEST(ComposeAttack, UnseededDrawsReachEveryWordAndEveryLength) {
    const WordTables tables = NumberedTables();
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
    expectAllSeen(tables.CasterWords);
    expectAllSeen(tables.OpeningWords);
    expectAllSeen(tables.MiddleWords);
    expectAllSeen(tables.ClosingWords);
    EXPECT_EQ(middleCounts, (std::set<std::size_t>{0, 1, 2, 3, 4, 5, 6, 7}));
}

TEST(ComposeAttack, HyphenatedWordsJoinTheNextWordDirectly) {
    WordTables tables = NumberedTables();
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
    WordTables tables = NumberedTables();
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
    WordTables tables = NumberedTables();
    tables.OpeningWords[1] = U"Aaaaaaaaaaaaa-Bbbbbbbbbbbbb-";
    tables.MiddleWords[2] = U"Cc-";
    tables.ClosingWords[3] = U"Zz";
    ScriptedDraws draws({1, 0, 1, 2, 3});
    EXPECT_EQ(Compose(tables, 3, false, draws), U"c00 Aaaaaaaaaaaaa-Bbbbbbbbbbbbb- Cc-Zz");
}

TEST(ComposeAttack, WithDoublesAWordMayRecurButNeverAfterItselfOrAWordContainingIt) {
    WordTables tables = NumberedTables();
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
    WordTables tables = NumberedTables();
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
    WordTables tables = NumberedTables();
    tables.CasterWords[1] = U"Sensei Boom";
    tables.OpeningWords[2] = U"Grand Slam";
    tables.MiddleWords[3] = U"Thunderclap";
    tables.ClosingWords[0] = U"Boom";    // inside the caster name
    tables.ClosingWords[1] = U"Slam";    // inside a phrase
    tables.ClosingWords[2] = U"clap";    // inside a longer word
    tables.ClosingWords[3] = U"Thunder"; // at the start of one
    tables.ClosingWords[4] = U"slam";    // the test is case-sensitive
    ScriptedDraws draws({1, 1, 2, 3, 0, 1, 2, 3, 4});
    EXPECT_EQ(Compose(tables, 3, false, draws), U"Sensei Boom Grand Slam Thunderclap slam");
}

TEST(ComposeAttack, TablesThatLeaveNoWordToDrawAreReportedInsteadOfHanging) {
    const WordTables unfilled;
    const WordTables numbered = NumberedTables();
    WordTables oneMiddleWord = numbered;
    oneMiddleWord.MiddleWords.fill(U"m00");
    WordTables emptyMiddleWord = numbered;
    emptyMiddleWord.MiddleWords[0].clear();
    WordTables closingInEveryAttack = numbered;
    closingInEveryAttack.ClosingWords.fill(U"c");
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

// The composition as its rules read, one step after another, with none of the
// shortcuts that make ComposeAttack quick (no tracking of the last segment, the
// used words in one plain string). Gives up after `drawLimit` draws.
std::optional<std::u32string> ReferenceCompose(const WordTables& tables, std::int16_t maxLength,
                                               bool allowDoubles, SeededDraw& draw, int drawLimit) {
    int draws = 0;
    const auto pick = [&](const auto& table) -> std::optional<std::u32string> {
        if (++draws > drawLimit) {
            return std::nullopt;
        }
        const auto max = static_cast<std::uint8_t>(table.size() - 1);
        return table[draw(max) % table.size()];
    };
    const auto occursIn = [](const std::u32string& text, const std::u32string& container) {
        return !container.empty() && container.find(text) != std::u32string::npos;
    };
    const auto endsWithHyphen = [](const std::u32string& text) {
        return !text.empty() && text.back() == U'-';
    };
    const auto countMax = static_cast<std::uint8_t>(std::clamp<std::int16_t>(maxLength, 3, 9) - 2);
    ++draws;
    const int count = draw(countMax) % (countMax + 1);
    std::u32string usedWords;
    std::u32string lastWord;
    auto caster = pick(tables.CasterWords);
    auto opening = pick(tables.OpeningWords);
    if (!caster || !opening) {
        return std::nullopt;
    }
    std::u32string attack = *caster + U" " + *opening;
    if (!endsWithHyphen(attack)) {
        attack += U' ';
    }
    for (int slot = 1; slot <= count;) {
        auto word = pick(tables.MiddleWords);
        while (word && !allowDoubles && occursIn(*word, usedWords)) {
            word = pick(tables.MiddleWords);
        }
        if (!word) {
            return std::nullopt;
        }
        if (!allowDoubles) {
            usedWords += *word + U" ";
        }
        if (occursIn(*word, lastWord)) {
            continue;
        }
        attack += *word;
        WrapLastSegment(attack);
        if (!endsWithHyphen(*word)) {
            attack += U' ';
        }
        lastWord = *word;
        ++slot;
    }
    auto closing = pick(tables.ClosingWords);
    while (closing && occursIn(*closing, attack)) {
        closing = pick(tables.ClosingWords);
    }
    if (!closing) {
        return std::nullopt;
    }
    attack += *closing;
    WrapLastSegment(attack);
    return attack;
}

// Tables no one would write: words of a few letters, hyphens and spaces in any
// place, empty words, and now and then a word too long for any line (with or
// without hyphens and spaces), so that
// every shortcut of the composer meets the cases it must get right.
WordTables HostileTables(SeededDraw& random) {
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
    WordTables tables;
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

TEST(ComposeAttack, MakesWhatTheRulesReadOneStepAfterAnotherOnHostileTables) {
    SeededDraw random(99);
    int compared = 0;
    for (int round = 0; round < 3000; ++round) {
        const WordTables tables = HostileTables(random);
        const auto maxLength = static_cast<std::int16_t>(3 + random(6));
        const bool allowDoubles = random(1) == 1;
        const std::uint64_t seed = random(255);
        SeededDraw composerDraw(seed);
        std::u32string attack;
        try {
            attack = ComposeAttack(tables, maxLength, allowDoubles, composerDraw);
        } catch (const std::invalid_argument&) {
            continue; // tables that leave no word: the bounded retries have their own test
        }
        SeededDraw referenceDraw(seed);
        const auto expected =
            ReferenceCompose(tables, maxLength, allowDoubles, referenceDraw, 100000);
        ASSERT_TRUE(expected.has_value()) << "round " << round;
        ASSERT_EQ(ToUtf8(attack), ToUtf8(*expected)) << "round " << round;
        // Both took the same draws.
        ASSERT_EQ(composerDraw(255), referenceDraw(255)) << "round " << round;
        ++compared;
    }
    EXPECT_GT(compared, 2000);
}

// What the composition makes of a fixed run of draws on the real tables: every
// length, 200 attacks each, from one seed. Pinned when the composition was
// known good, so that a change that makes other attacks from the same draws
// (or draws more or less often) fails, and with it every seeded run.
TEST(ComposeAttack, TheSameDrawsGiveTheSameAttacksAsEver) {
    struct Case {
        WordLanguage language;
        bool allowDoubles;
        std::uint64_t hash;
        std::uint64_t draws;
        std::string firstAttack;
    };
    const std::vector<Case> cases = {
        {WordLanguage::English, false, 0x3f0ea43a4661bca2ULL, 8512,
         "Raven Full Power Iron Flying Kick"},
        {WordLanguage::English, true, 0x6c30f7d01dcc443fULL, 8482,
         "Raven Full Power Iron Flying Kick"},
        {WordLanguage::German, false, 0xdd69aa04d0a42280ULL, 8512,
         "Rabe Volle Kanne Eisen-Sprungtritt"},
        {WordLanguage::German, true, 0x99b36f88e78048d9ULL, 8482,
         "Rabe Volle Kanne Eisen-Sprungtritt"},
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
