#include <vostrimel/attack_composer.hpp>
#include <vostrimel/seeded_draw.hpp>
#include <vostrimel/utf8.hpp>

#include <cstdio>
#include <string>

int main() {
    vostrimel::WordTables tables;
    vostrimel::FillWordLists(tables, vostrimel::WordLanguage::German);
    const std::u32string attack = vostrimel::ComposeAttack(tables, 9, false);
    vostrimel::SeededDraw first(42);
    vostrimel::SeededDraw second(42);
    std::string seeded;
    vostrimel::Compose(tables, 9, false, first).AppendUtf8(seeded);
    const bool reproducible =
        seeded == vostrimel::ToUtf8(vostrimel::Compose(tables, 9, false, second).Text());
    std::printf("%zu characters; seed 42: %s\n", attack.size(), seeded.c_str());
    return !attack.empty() && reproducible ? 0 : 1;
}
