#include "cli/attack_lines.hpp"
#include "rules/input_rules.hpp"

#include <vostrimel/attack_composer.hpp>
#include <vostrimel/seeded_draw.hpp>
#include <vostrimel/utf8.hpp>

#include <gtest/gtest.h>
#include <string>

namespace vostrimel::cli {
namespace {

// Each line is what a copy from the window gives for the same draws, in UTF-8:
// the composer's text through the copy rule, converted, in every setting.
TEST(AttackLines, AreTheCopiedAttacksOfTheSameDrawsInUtf8) {
    for (const WordLanguage language : {WordLanguage::English, WordLanguage::German}) {
        WordTables tables;
        FillWordLists(tables, language);
        for (std::int16_t maxLength = 3; maxLength <= 9; ++maxLength) {
            for (const bool allowDoubles : {false, true}) {
                for (const std::uint64_t seed : {0ULL, 42ULL, 18446744073709551615ULL}) {
                    AttackOptions options;
                    options.language = language;
                    options.maxLength = maxLength;
                    options.allowDoubles = allowDoubles;
                    AttackLines lines(options, seed);
                    SeededDraw draw(seed);
                    std::string written = "before\n";
                    std::string expected = written;
                    for (int i = 0; i < 300; ++i) {
                        lines.AppendNext(written);
                        const std::u32string attack =
                            ComposeAttack(tables, maxLength, allowDoubles, draw);
                        expected += ToUtf8(CopiedText(attack, 0, attack.size())) + "\n";
                    }
                    ASSERT_EQ(written, expected)
                        << (language == WordLanguage::German ? "de" : "en") << " -m " << maxLength
                        << (allowDoubles ? " -d" : "") << " --seed " << seed;
                }
            }
        }
    }
}

} // namespace
} // namespace vostrimel::cli
