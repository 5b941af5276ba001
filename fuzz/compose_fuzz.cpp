// ComposeAttack on the real tables of both languages with draws chosen by the
// fuzzer (a counter once the input runs out, so that every run ends): every
// attack has its shape whatever the draws, and only draws that keep repeating a
// refused word make it give up.
#include "tests/attack_shape.hpp"

#include <vostrimel/attack_composer.hpp>

#include <cstdint>
#include <cstdlib>
#include <stdexcept>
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
    std::u32string attack;
    try {
        attack = vostrimel::ComposeAttack(tables, maxLength, allowDoubles, draw);
    } catch (const std::invalid_argument&) {
        // Giving up is right only after a thousand refusals for one word,
        // which only draws chosen to repeat can bring about.
        if (next < 1000) {
            std::abort();
        }
        return 0;
    }

    if (!vostrimel::HasAttackShape(attack, tables, language)) {
        std::abort();
    }
    return 0;
}
