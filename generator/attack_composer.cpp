#include "generator/attack_composer.hpp"

#include "generator/random_index.hpp"

#include <algorithm>
#include <string_view>

namespace vostrimel {
namespace {

constexpr std::size_t LongestUnbrokenSegment = 25;
constexpr std::size_t AttackCapacity = 255;

// Nothing occurs in empty text; any text occurs in a text that contains it.
bool OccursIn(std::u32string_view text, std::u32string_view container) {
    return !container.empty() && container.find(text) != std::u32string_view::npos;
}

bool EndsWithHyphen(std::u32string_view text) {
    return !text.empty() && text.back() == U'-';
}

template <std::size_t N>
std::u32string_view Pick(const std::array<std::u32string, N>& table, DrawFunction draw) {
    constexpr auto max = static_cast<std::uint8_t>(N - 1);
    return table[draw(max) % N];
}

} // namespace

void WrapLastSegment(std::u32string& attack) {
    const std::size_t lastSpace = attack.rfind(U' ');
    const std::size_t segmentStart = lastSpace == std::u32string::npos ? 0 : lastSpace + 1;
    if (attack.size() - segmentStart <= LongestUnbrokenSegment) {
        return;
    }
    // The break goes after the last hyphen, or after the one before it when the
    // attack itself ends with a hyphen; with no such hyphen, in front.
    std::size_t searchEnd = attack.size();
    if (EndsWithHyphen(attack)) {
        --searchEnd;
    }
    const std::size_t hyphen =
        searchEnd == 0 ? std::u32string::npos : attack.rfind(U'-', searchEnd - 1);
    const std::size_t breakAt = hyphen == std::u32string::npos ? 0 : hyphen + 1;
    attack.insert(breakAt, 1, U' ');
}

std::u32string ComposeAttack(const WordTables& tables, std::int16_t maxLength, bool allowDoubles) {
    return ComposeAttack(tables, maxLength, allowDoubles, &RandomIndex);
}

std::u32string ComposeAttack(const WordTables& tables, std::int16_t maxLength, bool allowDoubles,
                             DrawFunction draw) {
    const auto longest = std::clamp<std::int16_t>(maxLength, 3, 9);
    std::u32string attack;
    attack.reserve(AttackCapacity);
    std::u32string usedWords;
    if (!allowDoubles) {
        usedWords.reserve(AttackCapacity);
    }
    std::u32string_view lastWord;

    const auto countMax = static_cast<std::uint8_t>(longest - 2);
    const std::uint8_t count = draw(countMax) % (countMax + 1);
    attack += Pick(tables.CasterWords, draw);
    attack += U' ';
    attack += Pick(tables.OpeningWords, draw);
    if (!EndsWithHyphen(attack)) {
        attack += U' ';
    }

    for (std::uint8_t slot = 1; slot <= count;) {
        std::u32string_view word = Pick(tables.MiddleWords, draw);
        while (!allowDoubles && OccursIn(word, usedWords)) {
            word = Pick(tables.MiddleWords, draw);
        }
        if (!allowDoubles) {
            usedWords += word;
            usedWords += U' ';
        }
        if (OccursIn(word, lastWord)) {
            continue;
        }
        attack += word;
        WrapLastSegment(attack);
        if (!EndsWithHyphen(word)) {
            attack += U' ';
        }
        lastWord = word;
        ++slot;
    }

    std::u32string_view closing = Pick(tables.ClosingWords, draw);
    while (OccursIn(closing, attack)) {
        closing = Pick(tables.ClosingWords, draw);
    }
    attack += closing;
    WrapLastSegment(attack);
    return attack;
}

} // namespace vostrimel
