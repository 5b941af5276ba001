// ComposeAttack on the real tables of both languages with draws chosen by the
// fuzzer (a counter once the input runs out, so that every run ends): every
// attack has its shape whatever the draws.
#include "generator/attack_composer.hpp"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

using vostrimel::WordLanguage;
using vostrimel::WordTables;

const WordTables& Tables(WordLanguage language) {
    static const auto fill = [](WordLanguage l) {
        WordTables tables;
        vostrimel::FillWordLists(tables, l);
        return tables;
    };
    static const WordTables english = fill(WordLanguage::English);
    static const WordTables german = fill(WordLanguage::German);
    return language == WordLanguage::English ? english : german;
}

template <std::size_t N>
bool StartsWithOneOf(const std::u32string& attack, const std::array<std::u32string, N>& words,
                     const std::u32string& after) {
    for (const std::u32string& word : words) {
        if (attack.starts_with(word + after)) {
            return true;
        }
    }
    return false;
}

template <std::size_t N>
bool EndsWithOneOf(const std::u32string& attack, const std::array<std::u32string, N>& words) {
    for (const std::u32string& word : words) {
        if (attack.ends_with(word)) {
            return true;
        }
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    const WordLanguage language = data[0] & 1 ? WordLanguage::German : WordLanguage::English;
    const bool allowDoubles = (data[0] & 2) != 0;
    const auto maxLength = static_cast<std::int16_t>(3 + data[1] % 7);
    std::size_t next = 2;
    std::uint8_t counter = 0;
    auto draw = [&](std::uint8_t max) -> std::uint8_t {
        if (next < size) {
            return data[next++];
        }
        return static_cast<std::uint8_t>(counter++ % (max + 1u));
    };
    const WordTables& tables = Tables(language);
    const std::u32string attack = vostrimel::ComposeAttack(tables, maxLength, allowDoubles, draw);

    const bool shaped =
        attack.size() <= 140 && StartsWithOneOf(attack, tables.CasterWords, U" ") &&
        EndsWithOneOf(attack, tables.ClosingWords) && attack.find(U"  ") == std::u32string::npos &&
        attack.front() != U' ' && attack.back() != U' ' &&
        (language == WordLanguage::German || attack.find(U'-') == std::u32string::npos);
    if (!shaped) {
        std::abort();
    }
    return 0;
}
