#include "rules/shown_lines.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vostrimel {
namespace {

// Lines of at most AttackColumns characters, broken at spaces only: a line
// break stands for the space it replaces, so the text keeps its length.
TEST(ShownLines, BreaksAtTheLastSpaceThatKeepsALineWithinTheColumns) {
    const std::u32string line26 = U"Sensei Yuki Phönix-Donner-";
    ASSERT_EQ(line26.size(), AttackColumns);
    const std::vector<std::pair<std::u32string, std::u32string>> cases = {
        {U"", U""},
        {U"Hiro Golden Kick", U"Hiro Golden Kick"},
        {line26, line26},
        {line26 + U" Wind-Tornado- Hagel", line26 + U"\nWind-Tornado- Hagel"},
        {U"Sensei Yuki Phönix-Donner-W Hagel", U"Sensei Yuki\nPhönix-Donner-W Hagel"},
        // A hyphen chain never breaks: a word longer than a line stays whole.
        {U"Kai " + std::u32string(30, U'x') + U" Stoß",
         U"Kai\n" + std::u32string(30, U'x') + U"\nStoß"},
        {std::u32string(30, U'x'), std::u32string(30, U'x')},
        {U"aaaaaaaaaaaaa bbbbbbbbbbbb cccccccccccccccccccccccc ddddddddd",
         U"aaaaaaaaaaaaa bbbbbbbbbbbb\ncccccccccccccccccccccccc\nddddddddd"},
    };
    for (const auto& [attack, shown] : cases) {
        EXPECT_EQ(ShownLines(attack), shown) << std::string(attack.begin(), attack.end());
    }
}

} // namespace
} // namespace vostrimel
