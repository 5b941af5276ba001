// The composer against the reference composer, which follows the rules one
// step after another: on the real tables of both languages, and on tables
// made from the input (of the built-in sizes or of any, short words of a few
// letters, hyphens and spaces, empty ones among them), with draws chosen by
// the fuzzer (a counter once the input runs out, so that every run ends). Both
// must make the same attack in both forms from the same draws; on the real
// tables every attack also has its shape, and only draws that keep repeating a
// refused word make it give up.
#include "tests/attack_shape.hpp"
#include "tests/reference_composer.hpp"

#include <vostrimel/attack_composer.hpp>
#include <vostrimel/word_tables.hpp>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using vostrimel::WordLanguage;
using vostrimel::WordTables;

const WordTables& RealTables(WordLanguage language) {
    static const auto fill = [](WordLanguage l) {
        WordTables tables;
        vostrimel::FillWordLists(tables, l);
        return tables;
    };
    static const WordTables english = fill(WordLanguage::English);
    static const WordTables german = fill(WordLanguage::German);
    return language == WordLanguage::English ? english : german;
}

// The input's bytes in turn, then a counter.
class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : data(data), size(size) {}

    std::uint8_t Next() { return next < size ? data[next++] : counter++; }
    std::uint8_t operator()(std::uint8_t max) {
        return next < size ? data[next++] : static_cast<std::uint8_t>(counter++ % (max + 1u));
    }
    std::size_t Taken() const { return next; }

private:
    const std::uint8_t* data;
    std::size_t size;
    std::size_t next = 0;
    std::uint8_t counter = 0;
};

// A table of `size` entries, or of the size a byte gives (1 to 255) when
// `anySize`; each entry a length byte, then one byte for each character.
void FillFrom(Bytes& bytes, std::vector<std::u32string>& table, std::size_t size, bool anySize) {
    table.resize(anySize ? 1 + bytes.Next() % vostrimel::MaxTableEntries : size);
    for (std::u32string& entry : table) {
        entry.resize(bytes.Next() % 12);
        for (char32_t& c : entry) {
            c = U"ab--  a"[bytes.Next() % 6];
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    const bool ownTables = (data[0] & 4) != 0;
    const WordLanguage language = data[0] & 1 ? WordLanguage::German : WordLanguage::English;
    const bool allowDoubles = (data[0] & 2) != 0;
    const auto maxLength = static_cast<std::int16_t>(3 + data[1] % 7);
    Bytes bytes(data + 2, size - 2);
    WordTables made;
    if (ownTables) {
        vostrimel::WordLists words;
        const bool anySize = (data[0] & 8) != 0;
        FillFrom(bytes, words.CasterWords, vostrimel::CasterEntries, anySize);
        FillFrom(bytes, words.OpeningWords, vostrimel::OpeningEntries, anySize);
        FillFrom(bytes, words.MiddleWords, vostrimel::MiddleEntries, anySize);
        FillFrom(bytes, words.ClosingWords, vostrimel::ClosingEntries, anySize);
        made = WordTables(words);
    }
    const WordTables& tables = ownTables ? made : RealTables(language);

    Bytes reference = bytes;
    const std::size_t drawsStart = bytes.Taken();
    std::optional<vostrimel::Attack> attack;
    try {
        attack = vostrimel::Compose(tables, maxLength, allowDoubles, bytes);
    } catch (const std::invalid_argument&) {
        // On the real tables giving up is right only after a thousand
        // refusals for one word, which only draws chosen to repeat bring about.
        if (!ownTables && bytes.Taken() - drawsStart < 1000) {
            std::abort();
        }
        return 0;
    }
    const auto expected =
        vostrimel::ReferenceCompose(tables, maxLength, allowDoubles, reference, 100000);
    if (!expected || attack->Shown() != expected->shown || attack->Text() != expected->text ||
        bytes.Next() != reference.Next()) {
        std::abort();
    }
    if (!ownTables && !vostrimel::HasAttackShape(expected->shown, tables, language)) {
        std::abort();
    }
    return 0;
}
