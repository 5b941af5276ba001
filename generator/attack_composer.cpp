#include "generator/wrap_last_segment.hpp"

#include <vostrimel/attack_composer.hpp>
#include <vostrimel/random_index.hpp>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// Whether `text` occurs at `at`, given that its first and last characters do.
// By hand: std::equal called out to memcmp, 3% more instructions for a German
// attack (callgrind).
bool MatchesBetweenEnds(std::u32string_view text, const char32_t* at) {
    for (std::size_t i = 1; i + 1 < text.size(); ++i) {
        if (at[i] != text[i]) {
            return false;
        }
    }
    return true;
}

#if defined(__SSE2__)
// Four starts at a time on their first and last characters, with a branch
// only for a start that passes both: the loop over single starts took most of
// a German attack's time in the composition (perf), at the branches on its
// first character.
__m128i LoadFour(const char32_t* at) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
}

// One bit for each of the four starts from `at` where the text's first and
// last characters stand.
unsigned EndsMatch(const char32_t* at, std::size_t lastOffset, __m128i first, __m128i last) {
    const __m128i both = _mm_and_si128(_mm_cmpeq_epi32(LoadFour(at), first),
                                       _mm_cmpeq_epi32(LoadFour(at + lastOffset), last));
    return static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(both)));
}

// OccursIn for at least four starts. The starts go in blocks of eight; the
// last block moves back to end at the last start, so nothing past the
// container is read and some starts are tested twice.
bool OccursInFours(std::u32string_view text, std::u32string_view container, std::size_t starts) {
    const char32_t* const at = container.data();
    const std::size_t lastOffset = text.size() - 1;
    const __m128i first = _mm_set1_epi32(static_cast<int>(text.front()));
    const __m128i last = _mm_set1_epi32(static_cast<int>(text.back()));
    if (starts < 8) {
        const std::size_t second = starts - 4;
        unsigned candidates = EndsMatch(at, lastOffset, first, last) |
                              EndsMatch(at + second, lastOffset, first, last) << second;
        for (; candidates != 0; candidates &= candidates - 1) {
            if (MatchesBetweenEnds(text, at + std::countr_zero(candidates))) {
                return true;
            }
        }
        return false;
    }
    const std::size_t lastBlock = starts - 8;
    for (std::size_t block = 0;; block += 8) {
        block = std::min(block, lastBlock);
        unsigned candidates = EndsMatch(at + block, lastOffset, first, last) |
                              EndsMatch(at + block + 4, lastOffset, first, last) << 4;
        for (; candidates != 0; candidates &= candidates - 1) {
            if (MatchesBetweenEnds(text, at + block + std::countr_zero(candidates))) {
                return true;
            }
        }
        if (block == lastBlock) {
            return false;
        }
    }
}
#endif

// Nothing occurs in empty text; any text occurs in a text that contains it.
// By hand because on texts this short libstdc++'s std::u32string_view::find,
// which calls out to find the first character and again to compare the rest,
// cost a German attack 4% more instructions than the loop below (callgrind).
bool OccursIn(std::u32string_view text, std::u32string_view container) {
    if (container.empty() || text.size() > container.size()) {
        return false;
    }
    if (text.empty()) {
        return true;
    }
    const std::size_t starts = container.size() - text.size() + 1;
#if defined(__SSE2__)
    if (starts >= 4) {
        return OccursInFours(text, container, starts);
    }
#endif
    for (std::size_t start = 0; start < starts; ++start) {
        if (container[start] == text.front() && container[start + text.size() - 1] == text.back() &&
            MatchesBetweenEnds(text, container.data() + start)) {
            return true;
        }
    }
    return false;
}

bool EndsWithHyphen(std::u32string_view text) {
    return !text.empty() && text.back() == U'-';
}

// A word with no space, and no hyphen but perhaps its last character: no
// segment starts or breaks inside it. Any character up to the hyphen counts
// against it, which is never wrong: a word that is not plain takes the ways
// that are right for every word.
bool IsPlain(std::u32string_view word) {
    if (word.empty()) {
        return false;
    }
    const bool lastFits = word.back() >= U'-';
    const std::u32string_view beforeLast = word.substr(0, word.size() - 1);
#if defined(__SSE2__)
    // Four characters at a time, the last four moved back to end with the
    // characters before the last: the loop over single ones ended at a
    // branch guessed wrong about as often as not (callgrind).
    if (beforeLast.size() >= 4) {
        // Signed: a character beyond INT32_MAX counts against the word.
        const __m128i limit = _mm_set1_epi32(static_cast<int>(U'-') + 1);
        const std::size_t lastFour = beforeLast.size() - 4;
        unsigned atMostHyphen = 0;
        for (std::size_t i = 0;; i += 4) {
            i = std::min(i, lastFour);
            const __m128i below = _mm_cmpgt_epi32(limit, LoadFour(beforeLast.data() + i));
            atMostHyphen |= static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(below)));
            if (i == lastFour) {
                return lastFits && atMostHyphen == 0;
            }
        }
    }
#endif
    bool plain = lastFits;
    for (const char32_t character : beforeLast) {
        plain &= character > U'-';
    }
    return plain;
}

// The middle words used so far, for the test against doubles: "the word occurs
// in the used words, each followed by one space". Kept as views into the
// tables instead of that joined text, which cost every attack without doubles
// a second heap allocation: a word without a space can only occur inside one
// of the used words, so it is looked for in each in turn (and passes over the
// shorter ones at once). Only a word with a space, or an empty one (which
// occurs in any text), is looked for in the joined text, made for it.
// Without doubles every word kept here is also accepted into the attack (a
// word inside the previous one would occur in the used words), so there are
// never more than the 7 middle words an attack can hold.
class UsedWords {
public:
    void Add(std::u32string_view word) {
        starts[count] = word.data();
        sizes[count] = word.size();
        ++count;
    }

    bool Empty() const { return count == 0; }

    /// `middleWords`: the text of the attack from its first middle word on,
    /// which holds the used words and nothing else. `plain`: IsPlain(word).
    bool Contain(std::u32string_view word, bool plain, std::u32string_view middleWords) const {
        // A plain word occurs in the middle words of the attack exactly when
        // it occurs in a used word: each used word there is followed by a
        // space or ends with a hyphen, and break spaces stand after hyphens,
        // so such a word meets neither a space nor the end of a word inside
        // it. One search through that text instead of one through each used
        // word: the ends of the many short searches were guessed wrong as
        // often as not.
        if (plain) {
            return OccursIn(word, middleWords);
        }
        bool joinedTextNeeded = word.empty();
        for (const char32_t character : word) {
            joinedTextNeeded |= character == U' ';
        }
        if (joinedTextNeeded) {
            std::u32string joined;
            for (std::size_t i = 0; i < count; ++i) {
                joined += Word(i);
                joined += U' ';
            }
            return OccursIn(word, joined);
        }
        for (std::size_t i = 0; i < count; ++i) {
            if (OccursIn(word, Word(i))) {
                return true;
            }
        }
        return false;
    }

private:
    std::u32string_view Word(std::size_t i) const { return {starts[i], sizes[i]}; }

    // Left unset until added, as views cannot be: setting all seven cost a
    // short attack 1% more instructions.
    static constexpr std::size_t MaxWords = 7;
    const char32_t* starts[MaxWords];
    std::size_t sizes[MaxWords];
    std::size_t count = 0;
};

template <std::size_t N, typename Draw>
std::u32string_view Pick(const std::array<std::u32string, N>& table, Draw& draw) {
    constexpr auto max = static_cast<std::uint8_t>(N - 1);
    return table[draw(max) % N];
}

// WrapLastSegment for a caller that knows where the last segment starts (just
// after the last space, or at 0). Returns where it starts afterwards, and moves
// `kept`, a position in the attack, on with the character there.
std::size_t WrapSegment(std::u32string& attack, std::size_t segmentStart, std::size_t& kept) {
    if (attack.size() - segmentStart <= LongestUnbrokenSegment) {
        return segmentStart;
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
    if (breakAt <= kept) {
        ++kept;
    }
    // A break inside the segment starts a new one; a break before it (the last
    // hyphen stood before the last space) moves it on by one.
    return breakAt >= segmentStart ? breakAt + 1 : segmentStart + 1;
}

} // namespace

void WrapLastSegment(std::u32string& attack) {
    const std::size_t lastSpace = attack.rfind(U' ');
    std::size_t kept = 0;
    WrapSegment(attack, lastSpace == std::u32string::npos ? 0 : lastSpace + 1, kept);
}

namespace {

// One body for both overloads, made for each kind of draw, so that the draws of
// RandomIndex are direct calls rather than calls through a DrawFunction.
template <typename Draw>
std::u32string Compose(const WordTables& tables, std::int16_t maxLength, bool allowDoubles,
                       Draw& draw) {
    const auto longest = std::clamp<std::int16_t>(maxLength, 3, 9);
    std::u32string attack;
    attack.reserve(AttackCapacity);
    UsedWords usedWords;
    std::u32string_view lastWord;

    // Just after a space known to stand in the attack (or 0): the last segment
    // starts there or later, so while the text after it is short no break is
    // due and the last space need not be looked for, as it was after every
    // word (a tenth of a German attack's instructions).
    std::size_t afterKnownSpace = 0;
    // The text from there up to this holds no space, so the last space is
    // looked for only in the text appended since: a long chain was searched
    // through again after each of its words (a tenth of a German attack's
    // instructions).
    std::size_t spaceFreeUntil = 0;
    // Where the first middle word stands (or would).
    std::size_t middleWordsStart = 0;
    const auto appendSpace = [&] {
        attack += U' ';
        afterKnownSpace = attack.size();
        spaceFreeUntil = attack.size();
    };
    // Moves afterKnownSpace on to where the last segment starts.
    const auto findLastSegment = [&] {
        for (std::size_t end = attack.size(); end > spaceFreeUntil; --end) {
            if (attack[end - 1] == U' ') {
                afterKnownSpace = end;
                break;
            }
        }
        spaceFreeUntil = attack.size();
    };
    // Appends a middle or closing word, and breaks the last segment once when
    // it has grown too long. `known`: IsPlain(word), if worked out already.
    const auto appendWord = [&](std::u32string_view word, std::optional<bool> known) {
        const auto plain = [&] {
            if (!known) {
                known = IsPlain(word);
            }
            return *known;
        };
        const std::size_t end = attack.size();
        if (end + word.size() - afterKnownSpace > LongestUnbrokenSegment) {
            findLastSegment();
            // A plain word after a hyphen: the break goes just in front of it
            // (after the text's last hyphen), written before the word instead
            // of looking for that hyphen and moving the word behind the space,
            // which took a tenth of a German attack's time (perf).
            if (EndsWithHyphen(attack) &&
                end + word.size() - afterKnownSpace > LongestUnbrokenSegment && plain()) {
                appendSpace();
                if (end <= middleWordsStart) {
                    ++middleWordsStart;
                }
                attack += word;
                spaceFreeUntil = attack.size();
                return;
            }
        }
        // A plain word holds no space: the space-free text goes on through it.
        const bool spaceFree = known.value_or(false) && spaceFreeUntil == end;
        attack += word;
        if (spaceFree) {
            spaceFreeUntil = attack.size();
        }
        if (attack.size() - afterKnownSpace > LongestUnbrokenSegment) {
            findLastSegment();
            afterKnownSpace = WrapSegment(attack, afterKnownSpace, middleWordsStart);
            spaceFreeUntil = attack.size();
        }
    };

    const auto countMax = static_cast<std::uint8_t>(longest - 2);
    const std::uint8_t count = draw(countMax) % (countMax + 1);
    attack += Pick(tables.CasterWords, draw);
    appendSpace();
    attack += Pick(tables.OpeningWords, draw);
    if (!EndsWithHyphen(attack)) {
        appendSpace();
    }
    middleWordsStart = attack.size();

    int draws = 0;
    const auto drawAgain = [&draws] {
        if (++draws > MaxDrawsPerWord) {
            ThrowUnusableTables();
        }
    };
    for (std::uint8_t slot = 1; slot <= count;) {
        drawAgain();
        std::u32string_view word = Pick(tables.MiddleWords, draw);
        std::optional<bool> plain;
        if (!allowDoubles) {
            const std::u32string_view middleWords =
                std::u32string_view(attack).substr(middleWordsStart);
            while (!usedWords.Empty()) {
                plain = IsPlain(word);
                if (!usedWords.Contain(word, *plain, middleWords)) {
                    break;
                }
                drawAgain();
                word = Pick(tables.MiddleWords, draw);
            }
            usedWords.Add(word);
        }
        // Without doubles this never discards a word (the last word is among
        // the used words, so a word inside it was drawn again above), and is
        // skipped.
        if (allowDoubles && OccursIn(word, lastWord)) {
            continue;
        }
        appendWord(word, plain);
        if (!EndsWithHyphen(word)) {
            appendSpace();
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
    appendWord(closing, std::nullopt);
    return attack;
}

} // namespace

std::u32string ComposeAttack(const WordTables& tables, std::int16_t maxLength, bool allowDoubles) {
    // RandomIndex stays within `max`: the minimum says so to the compiler,
    // which then drops the fold into range, a division for the count and a
    // multiplication for each word, on the way from each draw to its word
    // (3 to 7% of a German attack's time, in interleaved runs).
    const auto draw = [](std::uint8_t max) { return std::min(RandomIndex(max), max); };
    return Compose(tables, maxLength, allowDoubles, draw);
}

std::u32string ComposeAttack(const WordTables& tables, std::int16_t maxLength, bool allowDoubles,
                             DrawFunction draw) {
    return Compose(tables, maxLength, allowDoubles, draw);
}

} // namespace vostrimel
