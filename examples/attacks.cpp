// Prints a few attacks in both languages, as UTF-8: a console program built
// from the generator alone. Usage: attacks [COUNT]
#include <vostrimel/attack_composer.hpp>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::string Utf8(const std::u32string& text) {
    std::string out;
    for (const char32_t c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

} // namespace

int main(int argc, char* argv[]) {
    const int count = argc > 1 ? std::atoi(argv[1]) : 5;
    vostrimel::WordTables tables;
    for (const auto language :
         {vostrimel::WordLanguage::English, vostrimel::WordLanguage::German}) {
        vostrimel::FillWordLists(tables, language);
        for (int i = 0; i < count; ++i) {
            const std::string line = Utf8(vostrimel::ComposeAttack(tables, 9, i % 2 == 1)) + "\n";
            std::fwrite(line.data(), 1, line.size(), stdout);
        }
    }
    return 0;
}
