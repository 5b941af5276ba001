// The generator in a program of your own: an attack in each language, and
// one that a seed makes the same wherever it runs. Build it against the
// installed library with find_package(VostrimelGenerator) and
// target_link_libraries(attacks PRIVATE Vostrimel::Generator).
#include <vostrimel/attack_composer.hpp>
#include <vostrimel/seeded_draw.hpp>
#include <vostrimel/utf8.hpp>

#include <cstdio>
#include <string>

int main() {
    vostrimel::WordTables tables;
    for (const auto language :
         {vostrimel::WordLanguage::English, vostrimel::WordLanguage::German}) {
        vostrimel::FillWordLists(tables, language);
        // Up to 9 entries after the caster's name, no middle word twice; as
        // text to print, without the break spaces that the window shows.
        std::string line;
        vostrimel::Compose(tables, 9, false).AppendUtf8(line);
        std::printf("%s\n", line.c_str());
    }

    // The same seed gives the same attacks, in the same order, on every platform.
    vostrimel::SeededDraw draw(42);
    const std::u32string seeded = vostrimel::Compose(tables, 9, false, draw).Text();
    std::printf("%s\n", vostrimel::ToUtf8(seeded).c_str());
}
