#include <vostrimel/attack_composer.hpp>

#include <cstdio>

int main() {
    vostrimel::WordTables tables;
    vostrimel::FillWordLists(tables, vostrimel::WordLanguage::German);
    const std::u32string attack = vostrimel::ComposeAttack(tables, 9, false);
    std::printf("%zu characters\n", attack.size());
    return attack.empty() ? 1 : 0;
}
