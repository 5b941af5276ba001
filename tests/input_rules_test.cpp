#include "rules/input_rules.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vostrimel {
namespace {

struct ReadCase {
    std::u32string text;
    std::int16_t value;
    bool rewrite;
};

// Only a clamped number rewrites the text, to "3" or "9"; any other text
// stays as it was, whatever else it holds.
TEST(ReadMaxLength, ReadsTheNumberAtTheStartRoundsHalfToEvenAndClamps) {
    const std::vector<ReadCase> cases = {
        {U"9", 9, false},
        {U"3", 3, false},
        {U"7", 7, false},
        {U"5.5", 6, false},
        {U"2.5", 3, true},
        {U"2.6", 3, false},
        {U"2.4", 3, true},
        {U"3.4", 3, false},
        {U"3.5", 4, false},
        {U"4.5", 4, false},
        {U"6.5000", 6, false},
        {U"6.5001", 7, false},
        {U"6.49999", 6, false},
        {U"8.6", 9, false},
        {U"9.4", 9, false},
        {U"9.5", 9, true},
        {U"", 3, true},
        {U"abc", 3, true},
        {U"12", 9, true},
        {U"  7", 7, false},
        {U" 6", 6, false},
        {U"\t+4", 4, false},
        {U"+5", 5, false},
        {U"7x", 7, false},
        {U"7abc", 7, false},
        {U"5 6", 5, false},
        {U"5.", 5, false},
        {U".", 3, true},
        {U".9", 3, true},
        {U"-40000", 3, true},
        {U"-5", 3, true},
        {U"+", 3, true},
        {U"- 5", 3, true},
        {U"4e2", 4, false},
        {U"0x9", 3, true},
        {U"07", 7, false},
        {U"32768", 9, true},
        {U"-32769", 3, true},
        {U"٥", 3, true},
        {U"５", 3, true},
        {U"6,5", 6, false},
        {U"4.5.5", 4, false},
        {U"40000.5", 9, true},
        // Too small for a double is about 0, too large is beyond 9.
        {U"0." + std::u32string(400, U'0') + U"1", 3, true},
        {U"." + std::u32string(400, U'0') + U"9", 3, true},
        {U"-00." + std::u32string(400, U'0') + U"1", 3, true},
        {U"1" + std::u32string(400, U'0') + U".5", 9, true},
    };
    for (const ReadCase& row : cases) {
        const MaxLengthReading reading = ReadMaxLength(row.text);
        EXPECT_EQ(reading.value, row.value) << std::string(row.text.begin(), row.text.end());
        EXPECT_EQ(reading.rewriteText, row.rewrite)
            << std::string(row.text.begin(), row.text.end());
    }
}

TEST(ReadMaxLength, NumbersOfAnyLengthClampWithoutOverflow) {
    EXPECT_EQ(ReadMaxLength(std::u32string(100000, U'9')).value, 9);
    EXPECT_EQ(ReadMaxLength(U"-" + std::u32string(100000, U'9')).value, 3);
    EXPECT_EQ(ReadMaxLength(U"0000000000000000000000005").value, 5);
    EXPECT_EQ(ReadMaxLength(U"4." + std::u32string(100000, U'9')).value, 5);
    EXPECT_EQ(ReadMaxLength(U"18446744073709551621").value, 9);
    EXPECT_EQ(ReadMaxLength(U"5." + std::u32string(400, U'0') + U"1").value, 5);
}

TEST(CopiedText, DropsTheBreakSpacesAfterHyphensAndNothingElse) {
    const std::vector<std::pair<std::u32string, std::u32string>> cases = {
        {U"Kaito Himmels-Stahl-Blitz- Schlag", U"Kaito Himmels-Stahl-Blitz-Schlag"},
        {U"Sensei Yuki Opas Geheim-Donner- Eis-Sturm- Welle",
         U"Sensei Yuki Opas Geheim-Donner-Eis-Sturm-Welle"},
        {U"Rabe Hokus-Pokus Feuer-Stoß", U"Rabe Hokus-Pokus Feuer-Stoß"},
        {U"Hiro Golden Tornado Hail Flying Kick", U"Hiro Golden Tornado Hail Flying Kick"},
        {U"Blitz- ", U"Blitz-"},
        {U" -", U"-"},
        {U"", U""},
        // What the box shows: the word joiners go, break spaces after them too.
        {U"Rabe Hokus-\u2060Pokus Feuer-\u2060Stoß", U"Rabe Hokus-Pokus Feuer-Stoß"},
        {U"Kaito Himmels-\u2060Stahl- Schlag", U"Kaito Himmels-Stahl-Schlag"},
    };
    for (const auto& [shown, copied] : cases) {
        EXPECT_EQ(CopiedText(shown, 0, shown.size()), copied);
    }
}

// A part of the attack, selected from `start` to `end` in the shown text:
// whether a space is a break space depends on what lies before the part.
TEST(CopiedText, APartHoldsNoBreakSpaceWhereverTheSelectionLies) {
    struct Part {
        std::size_t start;
        std::size_t end;
        std::u32string copied;
    };
    // 0         1         2         3         4
    // 0123456789012345678901234567890123456789012345678
    // Sensei Yuki Phönix-Donner- Wind-Tornado- Hagel
    const std::u32string shown = U"Sensei Yuki Phönix-Donner- Wind-Tornado- Hagel";
    const std::vector<Part> parts = {
        {26, 46, U"Wind-Tornado-Hagel"}, // starting at a break space
        {27, 46, U"Wind-Tornado-Hagel"}, // right after it
        {12, 26, U"Phönix-Donner-"},     // ending before one
        {12, 27, U"Phönix-Donner-"},     // ending at one
        {19, 32, U"Donner-Wind-"},       // spanning one
        {26, 27, U""},                   // the break space alone
        {12, 46, U"Phönix-Donner-Wind-Tornado-Hagel"},
        {11, 19, U" Phönix-"}, // a real space, at the start
        {7, 12, U"Yuki "},     // and at the end
        {12, 18, U"Phönix"},   // after a real space
        {0, 46, U"Sensei Yuki Phönix-Donner-Wind-Tornado-Hagel"},
        {40, 99, U"Hagel"}, // past the end
        {30, 20, U""},      // reversed
    };
    for (const Part& part : parts) {
        EXPECT_EQ(CopiedText(shown, part.start, part.end), part.copied)
            << part.start << " to " << part.end;
    }
    // As the window shows it, with word joiners; the page shows line breaks
    // in place of spaces, which it turns back into spaces before it asks.
    const std::u32string joined = ShownAttack(shown);
    const std::size_t breakSpace = joined.find(U"- W") + 1;
    EXPECT_EQ(CopiedText(joined, breakSpace, joined.size()), U"Wind-Tornado-Hagel");
    EXPECT_EQ(CopiedText(joined, breakSpace + 1, joined.size()), U"Wind-Tornado-Hagel");
    EXPECT_EQ(CopiedText(joined, 12, breakSpace + 1), U"Phönix-Donner-");
    // A break space in front of the whole attack, where no hyphen was.
    const std::u32string leading = U" Xxxxxxxxxxxxxxxxxxxxxxxxxxxx";
    EXPECT_EQ(CopiedText(leading, 0, leading.size()), leading.substr(1));
    EXPECT_EQ(CopiedText(leading, 0, 3), U"Xx");
}

TEST(ShownAttack, JoinsEveryHyphenToTheWordAfterItUnlessABreakSpaceFollows) {
    const std::vector<std::pair<std::u32string, std::u32string>> cases = {
        {U"Kaito Himmels-Stahl-Blitz- Schlag", U"Kaito Himmels-\u2060Stahl-\u2060Blitz- Schlag"},
        {U"Hiro Golden Tornado Kick", U"Hiro Golden Tornado Kick"},
        {U"Yuki Eis-", U"Yuki Eis-"},
        {U"--x", U"-\u2060-\u2060x"},
        {U"", U""},
    };
    for (const auto& [attack, shown] : cases) {
        EXPECT_EQ(ShownAttack(attack), shown);
        EXPECT_EQ(CopiedText(ShownAttack(attack), 0, shown.size()),
                  CopiedText(attack, 0, attack.size()))
            << "copying shows no joiner";
    }
}

TEST(FilterAttackKey, DiscardsEveryCharacter) {
    for (const char32_t code : {U'a', U'5', U' ', U'\b', U'\r', char32_t{3}, char32_t{22},
                                char32_t{27}, U'ß', U'€', U'😀'}) {
        EXPECT_EQ(FilterAttackKey(code), 0u) << static_cast<unsigned>(code);
    }
}

struct FilterCase {
    char32_t code;
    std::size_t textLength;
    std::size_t selectionLength;
    char32_t expected;
};

TEST(FilterMaxLengthKey, OnlyAnEmptyBoxOrOneSelectedCharacterTakesBackspaceAndThreeToNine) {
    const std::vector<FilterCase> cases = {
        // Empty box: digits 3 to 9 and Backspace, nothing else.
        {U'3', 0, 0, U'3'},
        {U'9', 0, 0, U'9'},
        {U'\b', 0, 0, U'\b'},
        {U'2', 0, 0, 0},
        {U'0', 0, 0, 0},
        {U':', 0, 0, 0},
        {U'a', 0, 0, 0},
        {U'\r', 0, 0, 0},
        {U'ä', 0, 0, 0},
        // One character, selected: replaced by a digit, or cleared.
        {U'5', 1, 1, U'5'},
        {U'\b', 1, 1, U'\b'},
        {U'2', 1, 1, 0},
        {U'x', 1, 1, 0},
        // One character, caret only: every key is discarded, Backspace too.
        {U'5', 1, 0, 0},
        {U'\b', 1, 0, 0},
        // Two or more characters, selected or not.
        {U'5', 2, 1, 0},
        {U'5', 2, 2, 0},
        {U'\b', 2, 2, 0},
        {U'5', 5, 0, 0},
    };
    for (const FilterCase& row : cases) {
        EXPECT_EQ(FilterMaxLengthKey(row.code, row.textLength, row.selectionLength), row.expected)
            << "code " << static_cast<unsigned>(row.code) << ", " << row.textLength << " chars, "
            << row.selectionLength << " selected";
    }
}

} // namespace
} // namespace vostrimel
