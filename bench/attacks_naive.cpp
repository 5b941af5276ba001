// The practical floor of vostrimel-attacks: the same four tables, a word drawn
// at random for each slot (a caster, an opening word, 0 to LENGTH - 2 middle
// words and a closing word, joined as the composer joins them), with none of
// the composer's rules, written one buffer of 64 KiB at a time.
// Usage: attacks_naive COUNT en|de LENGTH
#include <vostrimel/seeded_draw.hpp>
#include <vostrimel/utf8.hpp>
#include <vostrimel/word_tables.hpp>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

// A table's entries in UTF-8, each with the space that follows it unless it
// ends with a hyphen.
std::vector<std::string> Joined(const std::vector<std::u32string>& table) {
    std::vector<std::string> words;
    for (const std::u32string& entry : table) {
        std::string word = vostrimel::ToUtf8(entry);
        if (entry.back() != U'-') {
            word += ' ';
        }
        words.push_back(word);
    }
    return words;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 4) {
        std::fputs("Usage: attacks_naive COUNT en|de LENGTH\n", stderr);
        return 2;
    }
    const unsigned long long count = std::strtoull(argv[1], nullptr, 10);
    const auto language = std::string_view(argv[2]) == "de" ? vostrimel::WordLanguage::German
                                                            : vostrimel::WordLanguage::English;
    const auto length = static_cast<std::uint8_t>(std::atoi(argv[3]));
    vostrimel::WordTables tables;
    vostrimel::FillWordLists(tables, language);
    const std::vector<std::string> casters = Joined(tables.CasterWords());
    const std::vector<std::string> openings = Joined(tables.OpeningWords());
    const std::vector<std::string> middles = Joined(tables.MiddleWords());
    std::vector<std::string> closings;
    for (const std::u32string& entry : tables.ClosingWords()) {
        closings.push_back(vostrimel::ToUtf8(entry));
        closings.back() += '\n';
    }

    vostrimel::SeededDraw draw(1);
    std::array<char, 64 * 1024> buffer{};
    std::size_t used = 0;
    const auto append = [&](const std::string& word) {
        word.copy(buffer.data() + used, word.size());
        used += word.size();
    };
    for (unsigned long long i = 0; i < count; ++i) {
        const std::uint8_t middleCount = draw(static_cast<std::uint8_t>(length - 2));
        append(casters[draw(17)]);
        append(openings[draw(39)]);
        for (std::uint8_t slot = 0; slot < middleCount; ++slot) {
            append(middles[draw(39)]);
        }
        append(closings[draw(25)]);
        if (buffer.size() - used < 1024) { // more than any line takes
            std::fwrite(buffer.data(), 1, used, stdout);
            used = 0;
        }
    }
    std::fwrite(buffer.data(), 1, used, stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
