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
#include <utility>
#include <vector>

namespace vostrimel {

namespace {

constexpr std::size_t LongestUnbrokenSegment = 25;

// The longest attack, at maximum length 9.
constexpr std::size_t MostMiddleWords = 7;

// The most draws one composition may take before it counts as having no word
// to draw. With tables that follow the rules a draw is refused with a chance
// of at most 7/40 for a middle word (without doubles at most 7 of the 40 are
// used; with doubles only the last word itself is refused) and at most 1/2
// for the closing word (an attack holds at most 9 entries, and few closing
// words stand inside others). 5000 draws for at most 10 words take 500
// refusals in a row for one of them, at odds below 2^-500: never in practice,
// yet a caller is never left hanging.
constexpr int MostDraws = 5000;

[[noreturn]] void ThrowNoWordToDraw() {
    throw std::invalid_argument(
        "ComposeAttack: no word to draw: the word tables leave none that the rules allow, or "
        "the draw keeps giving words that they refuse");
}

// The caller's draw, folded into range and counted.
template <typename Draw>
class Draws {
public:
    explicit Draws(Draw& draw) : draw(draw) {}

    // A whole number from 0 to `max`.
    std::size_t UpTo(std::size_t max) {
        if (++taken > MostDraws) {
            ThrowNoWordToDraw();
        }
        const std::size_t drawn = draw(static_cast<std::uint8_t>(max));
        return drawn <= max ? drawn : drawn % (max + 1);
    }

    template <typename Entry>
    const Entry& From(const std::vector<Entry>& table) {
        return table[UpTo(table.size() - 1)];
    }

private:
    Draw& draw;
    int taken = 0;
};

// The middle words used so far, for the test against doubles: "the word occurs
// in the used words, each followed by one space".
class UsedWords {
public:
    void Add(const MiddleWord& word) { words[count++] = &word; }

    bool Contain(const MiddleWord& word) const {
        if (word.onlyTextTellsUsed) {
            return OccursIn(word.text, Joined());
        }
        return std::any_of(words.begin(), words.begin() + count,
                           [&word](const MiddleWord* used) { return used->holds[word.index]; });
    }

private:
    std::u32string Joined() const {
        std::u32string joined;
        for (std::size_t i = 0; i < count; ++i) {
            joined += words[i]->text;
            joined += U' ';
        }
        return joined;
    }

    // Without doubles every used word is accepted (a word inside the last one
    // occurs in the used words), so there are never more than the most middle
    // words.
    std::array<const MiddleWord*, MostMiddleWords> words{};
    std::size_t count = 0;
};

// The middle word accepted most recently, for "the word occurs in the last
// word"; nothing occurs in it before the first.
class LastWord {
public:
    bool Contains(const MiddleWord& word) const {
        return last != nullptr && last->holds[word.index];
    }

    void operator=(const MiddleWord& word) { last = &word; }

private:
    const MiddleWord* last = nullptr;
};

// Hands the text of an attack, or parts of it, to a string of characters.
struct Utf32Out {
    std::u32string& text;
    void Entry(const TableEntry& entry) { text += entry.text; }
    void Part(std::u32string_view part) { text += part; }
    void Space() { text += U' '; }
};

// Hands the text of an attack, or parts of it, to UTF-8 bytes from `next` on,
// in room that the caller has made for them and a block of entry bytes more.
struct Utf8Out {
    char* next;
    void Entry(const TableEntry& entry) { next = entry.utf8.CopyTo(next); }
    void Part(std::u32string_view part) { next = EncodeUtf8(part, next); }
    void Space() { *next++ = ' '; }
};

} // namespace

// Builds an Attack entry by entry, and writes attacks out. Positions count the
// characters of the attack without its break spaces.
class AttackBuilder {
public:
    explicit AttackBuilder(const WordTables& tables) {
        attack.tables = TablesAccess::Contents(tables);
    }

    // Appends the next entry in the attack's order: caster, opening, middle
    // words, closing.
    void Append(const TableEntry& entry) {
        const std::size_t start = attack.length;
        attack.entries[attack.entryCount++] = &entry;
        attack.length += static_cast<std::uint32_t>(entry.text.size());
        if (entry.afterLastSpace != 0) {
            segmentStart = start + entry.afterLastSpace;
        }
        if (entry.afterLastHyphen != 0) {
            afterHyphenBeforeLast = entry.afterHyphenBeforeLast != 0
                                        ? start + entry.afterHyphenBeforeLast
                                        : afterLastHyphen;
            afterLastHyphen = start + entry.afterLastHyphen;
        }
        if (!entry.text.empty()) {
            endsWithHyphen = entry.endsWithHyphen;
        }
        shownSoFar.reset();
    }

    void Append(const MiddleWord& word) {
        Append(static_cast<const TableEntry&>(word));
        middleWords.set(word.index);
    }

    void AppendSpace() {
        attack.spaceAfter[attack.entryCount - 1] = true;
        ++attack.length;
        segmentStart = attack.length;
        endsWithHyphen = false;
        shownSoFar.reset();
    }

    bool EndsWithHyphen() const { return endsWithHyphen; }

    // The segment after the last space, when longer than 25 characters, breaks
    // once: after the last hyphen, or after the one before it when the attack
    // ends with a hyphen; with no such hyphen, in front.
    void WrapLastSegment() {
        if (attack.length - segmentStart <= LongestUnbrokenSegment) {
            return;
        }
        const std::size_t at = endsWithHyphen ? afterHyphenBeforeLast : afterLastHyphen;
        attack.breaks[attack.breakCount++] = static_cast<std::uint32_t>(at);
        segmentStart = std::max(segmentStart, at);
        shownSoFar.reset();
    }

    // "The closing word occurs in the attack": in one of its entries, unless
    // the word may run on from an entry across the space after it, or only the
    // text can tell.
    bool Contains(const ClosingWord& word) {
        const std::size_t caster = attack.entries[0]->index;
        const std::size_t opening = attack.entries[1]->index;
        const bool mayRunOn = word.runsOnFromCasterWords[caster] ||
                              word.runsOnFromOpeningWords[opening] ||
                              (word.runsOnFromMiddleWords & middleWords).any();
        if (word.onlyTextTells || mayRunOn) {
            if (!shownSoFar) {
                shownSoFar = attack.Shown();
            }
            return OccursIn(word.text, *shownSoFar);
        }
        return word.insideCasterWords[caster] || word.insideOpeningWords[opening] ||
               (word.insideMiddleWords & middleWords).any();
    }

    Attack Finish() { return std::move(attack); }

    // Writes `attack` out to `out`, with or without its break spaces: whole
    // entries where no break falls inside, else their parts.
    template <typename Out>
    static void WriteOut(const Attack& attack, bool withBreaks, Out& out) {
        const std::uint32_t* nextBreak = attack.breaks.data();
        const std::uint32_t* const breaksEnd = nextBreak + (withBreaks ? attack.breakCount : 0);
        std::size_t position = 0; // in the attack without break spaces
        for (std::size_t i = 0; i < attack.entryCount; ++i) {
            const TableEntry& entry = *attack.entries[i];
            const std::size_t end = position + entry.text.size();
            if (nextBreak == breaksEnd || *nextBreak > end) {
                out.Entry(entry);
            } else {
                std::u32string_view rest = entry.text;
                for (; nextBreak != breaksEnd && *nextBreak <= end; ++nextBreak) {
                    const std::size_t before = *nextBreak - (end - rest.size());
                    out.Part(rest.substr(0, before));
                    out.Space();
                    rest.remove_prefix(before);
                }
                out.Part(rest);
            }
            position = end;
            if (attack.spaceAfter[i]) {
                out.Space();
                ++position;
            }
        }
    }

    static std::size_t ShownLength(const Attack& attack) {
        return attack.length + attack.breakCount;
    }

    // The bytes of `attack` in UTF-8, with or without its break spaces.
    static std::size_t Utf8Length(const Attack& attack, bool withBreaks) {
        std::size_t bytes = withBreaks ? attack.breakCount : 0;
        for (std::size_t i = 0; i < attack.entryCount; ++i) {
            bytes += attack.entries[i]->utf8.Size();
            bytes += attack.spaceAfter[i] ? 1 : 0;
        }
        return bytes;
    }

    // Appends `attack` in UTF-8 to `out`, with or without its break spaces,
    // making room for it once.
    static void AppendUtf8(const Attack& attack, bool withBreaks, std::string& out) {
        const std::size_t start = out.size();
        const std::size_t length = Utf8Length(attack, withBreaks);
        out.resize(start + length + EntryBytes::Block);
        Utf8Out bytes{out.data() + start};
        WriteOut(attack, withBreaks, bytes);
        out.resize(start + length);
    }

private:
    Attack attack;
    // Which middle words the attack holds.
    EntrySet middleWords;
    // Where the last segment, the text after the last space, starts.
    std::size_t segmentStart = 0;
    std::size_t afterLastHyphen = 0;
    std::size_t afterHyphenBeforeLast = 0;
    bool endsWithHyphen = false;
    // The attack so far, written out only for a closing word that its entries
    // cannot decide on.
    std::optional<std::u32string> shownSoFar;
};

namespace {

// The steps of the composition, made for each kind of draw.
template <typename Draw>
Attack ComposeWith(const WordTables& tables, std::int16_t maxLength, bool allowDoubles,
                   Draw& draw) {
    const TableContents& words = *TablesAccess::Contents(tables);
    Draws draws(draw);
    AttackBuilder attack(tables);
    UsedWords usedWords;
    LastWord lastWord;

    const std::size_t count = draws.UpTo(std::clamp<std::int16_t>(maxLength, 3, 9) - 2);
    attack.Append(draws.From(words.casterWords));
    attack.AppendSpace();
    attack.Append(draws.From(words.openingWords));
    if (!attack.EndsWithHyphen()) {
        attack.AppendSpace();
    }
    for (std::size_t slot = 1; slot <= count;) {
        const MiddleWord* word = &draws.From(words.middleWords);
        while (!allowDoubles && usedWords.Contain(*word)) {
            word = &draws.From(words.middleWords);
        }
        if (!allowDoubles) {
            usedWords.Add(*word);
        }
        if (lastWord.Contains(*word)) {
            continue;
        }
        attack.Append(*word);
        attack.WrapLastSegment();
        if (!word->endsWithHyphen) {
            attack.AppendSpace();
        }
        lastWord = *word;
        ++slot;
    }
    const ClosingWord* closing = &draws.From(words.closingWords);
    while (attack.Contains(*closing)) {
        closing = &draws.From(words.closingWords);
    }
    attack.Append(*closing);
    attack.WrapLastSegment();
    return attack.Finish();
}

} // namespace

std::u32string Attack::Shown() const {
    std::u32string text;
    text.reserve(AttackBuilder::ShownLength(*this));
    Utf32Out out{text};
    AttackBuilder::WriteOut(*this, true, out);
    return text;
}

std::u32string Attack::Text() const {
    std::u32string text;
    text.reserve(length);
    Utf32Out out{text};
    AttackBuilder::WriteOut(*this, false, out);
    return text;
}

std::string Attack::ShownUtf8() const {
    std::string bytes;
    AppendShownUtf8(bytes);
    return bytes;
}

std::string Attack::Utf8() const {
    std::string bytes;
    AppendUtf8(bytes);
    return bytes;
}

void Attack::AppendShownUtf8(std::string& out) const {
    AttackBuilder::AppendUtf8(*this, true, out);
}

void Attack::AppendUtf8(std::string& out) const {
    AttackBuilder::AppendUtf8(*this, false, out);
}

namespace {

// An attack made by Compose holds a caster, an opening and a closing word.
constexpr std::size_t FewestEntries = 3;

AttackEntryView ViewOf(const TableEntry* entry) {
    if (entry == nullptr) {
        return {};
    }
    return {entry->index, entry->text, entry->utf8.View()};
}

} // namespace

AttackEntryView Attack::CasterView() const {
    return ViewOf(entries[0]);
}

AttackEntryView Attack::OpeningView() const {
    return ViewOf(entries[1]);
}

std::size_t Attack::MiddleWordCount() const {
    return entryCount < FewestEntries ? 0 : entryCount - FewestEntries;
}

AttackEntryView Attack::MiddleWordView(std::size_t i) const {
    if (i >= MiddleWordCount()) {
        throw std::out_of_range("Attack::MiddleWordView: the attack has " +
                                std::to_string(MiddleWordCount()) + " middle words, not " +
                                std::to_string(i + 1));
    }
    return ViewOf(entries[2 + i]);
}

AttackEntryView Attack::ClosingView() const {
    return ViewOf(entryCount < FewestEntries ? nullptr : entries[entryCount - 1u]);
}

Attack Compose(const WordTables& tables, std::int16_t maxLength, bool allowDoubles) {
    return ComposeWith(tables, maxLength, allowDoubles, RandomIndex);
}

Attack Compose(const WordTables& tables, std::int16_t maxLength, bool allowDoubles,
               DrawFunction draw) {
    return ComposeWith(tables, maxLength, allowDoubles, draw);
}

Attack Compose(const WordTables& tables, std::int16_t maxLength, bool allowDoubles,
               SeededDraw& draw) {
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
