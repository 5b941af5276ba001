#pragma once

// The composition as its rules read, one step after another, with none of the
// look-ups that make the composer quick: the used words in one plain string,
// every test a search through the text, every break found in the text. The
// tests and the composition fuzzer compare the composer with it.

#include <vostrimel/word_tables.hpp>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vostrimel {

/// Breaks the last segment of `attack` (the text after its last space) once,
/// after a hyphen, when it is longer than 25 characters. Returns where the
/// space went in, or nothing.
inline std::optional<std::size_t> WrapLastSegment(std::u32string& attack) {
    const std::size_t lastSpace = attack.rfind(U' ');
    const std::size_t segment = lastSpace == std::u32string::npos ? 0 : lastSpace + 1;
    if (attack.size() - segment <= 25) {
        return std::nullopt;
    }
    std::size_t p = attack.rfind(U'-'); // 0-based here; npos for none
    if (p != std::u32string::npos && p + 1 == attack.size()) {
        p = p == 0 ? std::u32string::npos : attack.rfind(U'-', p - 1);
    }
    const std::size_t at = p == std::u32string::npos ? 0 : p + 1;
    attack.insert(at, 1, U' ');
    return at;
}

struct ReferenceAttack {
    std::u32string shown; // with break spaces
    std::u32string text;  // without them
    // The places in their tables of the entries it holds: caster, opening,
    // the middle words, closing.
    std::vector<std::size_t> entries;
};

/// Composes with `draw`; gives up (nothing) after `drawLimit` draws.
template <typename Draw>
std::optional<ReferenceAttack> ReferenceCompose(const WordTables& tables, std::int16_t maxLength,
                                                bool allowDoubles, Draw& draw, int drawLimit) {
    int draws = 0;
    std::size_t picked = 0; // the place of the entry picked last
    const auto pick = [&](const auto& table) -> std::optional<std::u32string> {
        if (++draws > drawLimit) {
            return std::nullopt;
        }
        const auto max = static_cast<std::uint8_t>(table.size() - 1);
        picked = draw(max) % table.size();
        return table[picked];
    };
    std::vector<std::size_t> entries;
    const auto occursIn = [](const std::u32string& text, const std::u32string& container) {
        return !container.empty() && container.find(text) != std::u32string::npos;
    };
    const auto endsWithHyphen = [](const std::u32string& text) {
        return !text.empty() && text.rfind(U'-') == text.size() - 1;
    };
    // The attack and the positions of its break spaces, to take them out again.
    std::u32string attack;
    std::u32string breaks; // one character per position of `attack`: 1 for a break space
    const auto append = [&](const std::u32string& text) {
        attack += text;
        breaks.append(text.size(), 0);
    };
    const auto wrap = [&] {
        if (const auto at = WrapLastSegment(attack)) {
            breaks.insert(*at, 1, 1);
        }
    };
    const auto countMax = static_cast<std::uint8_t>(std::clamp<std::int16_t>(maxLength, 3, 9) - 2);
    ++draws;
    const int count = draw(countMax) % (countMax + 1);
    std::u32string usedWords;
    std::u32string lastWord;
    const auto caster = pick(tables.CasterWords());
    entries.push_back(picked);
    const auto opening = pick(tables.OpeningWords());
    entries.push_back(picked);
    if (!caster || !opening) {
        return std::nullopt;
    }
    append(*caster + U" " + *opening);
    if (!endsWithHyphen(attack)) {
        append(U" ");
    }
    for (int slot = 1; slot <= count;) {
        auto word = pick(tables.MiddleWords());
        while (word && !allowDoubles && occursIn(*word, usedWords)) {
            word = pick(tables.MiddleWords());
        }
        if (!word) {
            return std::nullopt;
        }
        if (!allowDoubles) {
            usedWords += *word + U" ";
        }
        if (occursIn(*word, lastWord)) {
            continue;
        }
        append(*word);
        entries.push_back(picked);
        wrap();
        if (!endsWithHyphen(*word)) {
            append(U" ");
        }
        lastWord = *word;
        ++slot;
    }
    auto closing = pick(tables.ClosingWords());
    while (closing && occursIn(*closing, attack)) {
        closing = pick(tables.ClosingWords());
    }
    if (!closing) {
        return std::nullopt;
    }
    append(*closing);
    entries.push_back(picked);
    wrap();
    ReferenceAttack result{attack, {}, entries};
    for (std::size_t i = 0; i < attack.size(); ++i) {
        if (breaks[i] == 0) {
            result.text += attack[i];
        }
    }
    return result;
}

} // namespace vostrimel
