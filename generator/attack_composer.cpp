#include "wrap_last_segment.hpp"

#include <vostrimel/attack_composer.hpp>
#include <vostrimel/random_index.hpp>

#include <algorithm>
#include <stdexcept>
#include <string_view>

namespace vostrimel {
namespace {

constexpr std::size_t LongestUnbrokenSegment = 25;
constexpr std::size_t AttackCapacity = 255;

// The most draws one word may take before the tables count as unusable. With
// tables that follow the rules a draw is refused with a chance of at most
// 7/40 for a middle word (without doubles at most 7 of the 40 are used; with
// doubles only the last word itself is refused) and at most 1/2 for the
// closing word (an attack holds at most 9 entries, and few closing words stand
// inside others). A thousand refusals in a row thus come at odds below
// 2^-1000: never in practice, yet a caller is never left hanging.
constexpr int MaxDrawsPerWord = 1000;

[[noreturn]] void ThrowUnusableTables() {
    throw std::invalid_argument("ComposeAttack: the word tables leave no word to draw");
}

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

    int draws = 0;
    const auto drawAgain = [&draws] {
        if (++draws > MaxDrawsPerWord) {
            ThrowUnusableTables();
        }
    };
    for (std::uint8_t slot = 1; slot <= count;) {
        drawAgain();
        std::u32string_view word = Pick(tables.MiddleWords, draw);
        while (!allowDoubles && OccursIn(word, usedWords)) {
            drawAgain();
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
        draws = 0;
    }

    std::u32string_view closing = Pick(tables.ClosingWords, draw);
    while (OccursIn(closing, attack)) {
        drawAgain();
        closing = Pick(tables.ClosingWords, draw);
    }
    attack += closing;
    WrapLastSegment(attack);
    return attack;
}

} // namespace vostrimel
