#include "generator/utf8_encoding.hpp"
#include "generator/word_facts.hpp"

#include <vostrimel/attack_composer.hpp>
#include <vostrimel/random_index.hpp>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace vostrimel {

namespace {

constexpr std::size_t LongestUnbrokenSegment = 25;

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

} // namespace

// Builds an Attack entry by entry, and writes it out. Positions count the
// characters of the attack without its break spaces.
class AttackBuilder {
public:
    explicit AttackBuilder(Attack& attack, const WordTables& tables) : attack(attack) {
        attack.tables = &tables;
    }

    // Appends entry `index` of the next table in the attack's order: caster,
    // opening, middle words, closing.
    void Append(std::size_t index, const EntryFacts& facts, bool middleWord = false) {
        const std::size_t start = attack.length;
        attack.entries[attack.entryCount++] = static_cast<std::uint8_t>(index);
        attack.middleWordCount += middleWord ? 1 : 0;
        attack.length += static_cast<std::uint32_t>(facts.length);
        if (facts.afterLastSpace != 0) {
            segmentStart = start + facts.afterLastSpace;
        }
        if (facts.afterLastHyphen != 0) {
            afterHyphenBeforeLast = facts.afterHyphenBeforeLast != 0
                                        ? start + facts.afterHyphenBeforeLast
                                        : afterLastHyphen;
            afterLastHyphen = start + facts.afterLastHyphen;
        }
        if (facts.length != 0) {
            endsWithHyphen = facts.endsWithHyphen;
        }
    }

    void AppendSpace() {
        attack.spaceAfter |= static_cast<std::uint16_t>(1u << (attack.entryCount - 1));
        ++attack.length;
        segmentStart = attack.length;
        endsWithHyphen = false;
    }

    bool EndsWithHyphen() const { return endsWithHyphen; }

    // The segment after the last space, when longer than 25 characters, breaks
    // once: after the last hyphen, or after the one before it when the attack
    // ends with a hyphen; with no such hyphen, in front.
    void BreakLongSegment() {
        if (attack.length - segmentStart <= LongestUnbrokenSegment) {
            return;
        }
        const std::size_t at = endsWithHyphen ? afterHyphenBeforeLast : afterLastHyphen;
        attack.breaks[attack.breakCount++] = static_cast<std::uint32_t>(at);
        segmentStart = std::max(segmentStart, at);
    }

    // Writes the attack out from `out` on, with or without its break spaces,
    // each entry through `put(entry, out)`, which returns where the next
    // character goes; returns where the attack ends. It may write a space
    // just past that end: the space after an entry is written whether or not
    // one follows, and kept when it does. Each break stands at or after the
    // break before it.
    template <typename Char, typename Put>
    static Char* WriteOut(const Attack& attack, bool withBreaks, Char* out, Put put) {
        const std::uint32_t* nextBreak = attack.breaks.data();
        const std::uint32_t* const breaksEnd = nextBreak + (withBreaks ? attack.breakCount : 0);
        std::size_t position = 0; // in the attack without break spaces
        for (std::size_t i = 0; i < attack.entryCount; ++i) {
            std::u32string_view entry = EntryText(attack, i);
            while (nextBreak != breaksEnd && *nextBreak < position + entry.size()) {
                const std::size_t before = *nextBreak++ - position;
                out = put(entry.substr(0, before), out);
                *out++ = ' ';
                entry.remove_prefix(before);
                position += before;
            }
            out = put(entry, out);
            position += entry.size();
            // A break after the entry (an empty word behind a hyphen) comes
            // to the same as one before the next.
            for (; nextBreak != breaksEnd && *nextBreak == position; ++nextBreak) {
                *out++ = ' ';
            }
            *out = ' ';
            const std::size_t space = attack.spaceAfter >> i & 1;
            out += space;
            position += space;
        }
        return out;
    }

    static std::u32string_view EntryText(const Attack& attack, std::size_t i) {
        const WordTables& tables = *attack.tables;
        const std::uint8_t index = attack.entries[i];
        if (i == 0) {
            return tables.CasterWords()[index];
        }
        if (i == 1) {
            return tables.OpeningWords()[index];
        }
        if (i < 2u + attack.middleWordCount) {
            return tables.MiddleWords()[index];
        }
        return tables.ClosingWords()[index];
    }

    static const std::string& EntryUtf8(const Attack& attack, std::size_t i) {
        const WordFacts& facts = attack.tables->Facts();
        const std::uint8_t index = attack.entries[i];
        if (i == 0) {
            return facts.casterWords[index].utf8;
        }
        if (i == 1) {
            return facts.openingWords[index].utf8;
        }
        if (i < 2u + attack.middleWordCount) {
            return facts.middleWords[index].utf8;
        }
        return facts.closingWords[index].utf8;
    }

    static std::size_t ShownLength(const Attack& attack) {
        return attack.length + attack.breakCount;
    }

private:
    Attack& attack;
    // Where the last segment, the text after the last space, starts.
    std::size_t segmentStart = 0;
    std::size_t afterLastHyphen = 0;
    std::size_t afterHyphenBeforeLast = 0;
    bool endsWithHyphen = false;
};

namespace {

// The middle words used so far, for the test against doubles: "the word occurs
// in the used words, each followed by one space".
class UsedWords {
public:
    void Add(std::size_t index) {
        order[count++] = index;
        mask |= std::uint64_t{1} << index;
    }

    bool Contain(std::size_t index, const WordTables& tables) const {
        const MiddleWordFacts& facts = tables.Facts().middleWords[index];
        if (!facts.usedTestNeedsText) {
            return (facts.insideMiddleWords & mask) != 0;
        }
        std::u32string joined;
        for (std::size_t i = 0; i < count; ++i) {
            joined += tables.MiddleWords()[order[i]];
            joined += U' ';
        }
        return OccursIn(tables.MiddleWords()[index], joined);
    }

private:
    // Without doubles every used word is accepted (a word inside the previous
    // one occurs in the used words), so there are never more than 7.
    std::array<std::size_t, 7> order{};
    std::size_t count = 0;
    std::uint64_t mask = 0;
};

template <std::size_t N, typename Draw>
std::size_t Pick(Draw& draw) {
    constexpr auto max = static_cast<std::uint8_t>(N - 1);
    return draw(max) % N;
}

// One body for both overloads, made for each kind of draw, so that the draws of
// RandomIndex are direct calls rather than calls through a DrawFunction.
template <typename Draw>
Attack ComposeWith(const WordTables& tables, std::int16_t maxLength, bool allowDoubles,
                   Draw& draw) {
    const WordFacts& facts = tables.Facts();
    Attack attack;
    AttackBuilder builder(attack, tables);

    const auto countMax = static_cast<std::uint8_t>(std::clamp<std::int16_t>(maxLength, 3, 9) - 2);
    const std::uint8_t count = draw(countMax) % (countMax + 1);
    const std::size_t caster = Pick<18>(draw);
    builder.Append(caster, facts.casterWords[caster]);
    builder.AppendSpace();
    const std::size_t opening = Pick<40>(draw);
    builder.Append(opening, facts.openingWords[opening]);
    if (!builder.EndsWithHyphen()) {
        builder.AppendSpace();
    }

    int draws = 0;
    const auto drawAgain = [&draws] {
        if (++draws > MaxDrawsPerWord) {
            ThrowUnusableTables();
        }
    };
    UsedWords usedWords;
    std::uint64_t accepted = 0;
    std::size_t lastWord = 0;
    bool anyLastWord = false;
    for (std::uint8_t slot = 1; slot <= count;) {
        drawAgain();
        std::size_t word = Pick<40>(draw);
        if (!allowDoubles) {
            while (usedWords.Contain(word, tables)) {
                drawAgain();
                word = Pick<40>(draw);
            }
            usedWords.Add(word);
        }
        const MiddleWordFacts& wordFacts = facts.middleWords[word];
        // Without doubles this never discards a word (the last word is among
        // the used words, so a word inside it was drawn again above).
        if (allowDoubles && anyLastWord && (wordFacts.insideMiddleWords >> lastWord & 1) != 0) {
            continue;
        }
        builder.Append(word, wordFacts, true);
        builder.BreakLongSegment();
        if (!wordFacts.endsWithHyphen) {
            builder.AppendSpace();
        }
        accepted |= std::uint64_t{1} << word;
        lastWord = word;
        anyLastWord = true;
        ++slot;
        draws = 0;
    }

    // The attack so far, written out only for a closing word that the facts
    // cannot decide on.
    std::optional<std::u32string> text;
    const auto occursInAttack = [&](std::size_t closing) {
        const ClosingWordFacts& closingFacts = facts.closingWords[closing];
        const bool mayRunOn = (closingFacts.runsOnFromCasterWords >> caster & 1) != 0 ||
                              (closingFacts.runsOnFromOpeningWords >> opening & 1) != 0 ||
                              (closingFacts.runsOnFromMiddleWords & accepted) != 0;
        if (!closingFacts.needsText && !mayRunOn) {
            return (closingFacts.insideCasterWords >> caster & 1) != 0 ||
                   (closingFacts.insideOpeningWords >> opening & 1) != 0 ||
                   (closingFacts.insideMiddleWords & accepted) != 0;
        }
        if (!text) {
            text = attack.Shown();
        }
        return OccursIn(tables.ClosingWords()[closing], *text);
    };
    std::size_t closing = Pick<26>(draw);
    while (occursInAttack(closing)) {
        drawAgain();
        closing = Pick<26>(draw);
    }
    builder.Append(closing, facts.closingWords[closing]);
    builder.BreakLongSegment();
    return attack;
}

} // namespace

namespace {

std::u32string WriteUtf32(const Attack& attack, bool withBreaks, std::size_t length) {
    const auto put = [](std::u32string_view entry, char32_t* out) {
        return std::copy(entry.begin(), entry.end(), out);
    };
    // Written into a buffer with room for WriteOut's spare space, which the
    // string then copies at once; on the stack unless the tables hold
    // unusually long words.
    std::array<char32_t, 256> buffer;
    if (length < buffer.size()) {
        AttackBuilder::WriteOut(attack, withBreaks, buffer.data(), put);
        return {buffer.data(), length};
    }
    std::u32string text(length + 1, U' ');
    AttackBuilder::WriteOut(attack, withBreaks, text.data(), put);
    text.pop_back();
    return text;
}

// At most four bytes a character, and WriteOut's spare space: the string
// grows by that much, and then shrinks to what was written.
void WriteUtf8(const Attack& attack, bool withBreaks, std::size_t length, std::string& out) {
    const std::size_t start = out.size();
    out.resize(start + 4 * length + 1);
    char* const end = AttackBuilder::WriteOut(
        attack, withBreaks, out.data() + start,
        [](std::u32string_view entry, char* to) { return EncodeUtf8(entry, to); });
    out.resize(static_cast<std::size_t>(end - out.data()));
}

} // namespace

std::u32string Attack::Shown() const {
    return WriteUtf32(*this, true, AttackBuilder::ShownLength(*this));
}

std::u32string Attack::Text() const {
    return WriteUtf32(*this, false, length);
}

void Attack::AppendUtf8(std::string& out) const {
    for (std::size_t i = 0; i < entryCount; ++i) {
        out += AttackBuilder::EntryUtf8(*this, i);
        if ((spaceAfter >> i & 1) != 0) {
            out += ' ';
        }
    }
}

void Attack::AppendShownUtf8(std::string& out) const {
    WriteUtf8(*this, true, AttackBuilder::ShownLength(*this), out);
}

Attack Compose(const WordTables& tables, std::int16_t maxLength, bool allowDoubles) {
    // RandomIndex stays within `max`: the minimum says so to the compiler,
    // which then drops the fold into range on the way from each draw to its
    // word.
    const auto draw = [](std::uint8_t max) { return std::min(RandomIndex(max), max); };
    return ComposeWith(tables, maxLength, allowDoubles, draw);
}

Attack Compose(const WordTables& tables, std::int16_t maxLength, bool allowDoubles,
               DrawFunction draw) {
    return ComposeWith(tables, maxLength, allowDoubles, draw);
}

std::u32string ComposeAttack(const WordTables& tables, std::int16_t maxLength, bool allowDoubles) {
    return Compose(tables, maxLength, allowDoubles).Shown();
}

std::u32string ComposeAttack(const WordTables& tables, std::int16_t maxLength, bool allowDoubles,
                             DrawFunction draw) {
    return Compose(tables, maxLength, allowDoubles, draw).Shown();
}

} // namespace vostrimel
