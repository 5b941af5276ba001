#include "cli/drawn_entries.hpp"

#include <vostrimel/utf8.hpp>

namespace vostrimel::cli {
namespace {

std::vector<std::string> Utf8Of(const auto& table) {
    std::vector<std::string> entries;
    for (const auto& entry : table) {
        entries.push_back(ToUtf8(entry));
    }
    return entries;
}

bool EndsWithHyphen(std::string_view entry) {
    return entry.ends_with('-');
}

// How far an opening or middle word reaches in an attack: one space follows
// it unless it ends with a hyphen.
std::size_t Width(std::string_view entry) {
    return entry.size() + (EndsWithHyphen(entry) ? 0 : 1);
}

// Whether `entry` stands at `at` in `text`, with its space.
bool StandsAt(std::string_view text, std::size_t at, std::string_view entry) {
    return text.substr(at, entry.size()) == entry &&
           (EndsWithHyphen(entry) || text.substr(at + entry.size(), 1) == " ");
}

} // namespace

DrawnEntries::DrawnEntries(const WordTables& tables)
    : utf8{Utf8Of(tables.CasterWords()), Utf8Of(tables.OpeningWords()),
           Utf8Of(tables.MiddleWords()), Utf8Of(tables.ClosingWords())} {}

std::optional<AttackEntries> DrawnEntries::Read(std::string_view text) {
    const auto& casters = utf8[0];
    const auto& openings = utf8[1];
    const auto& closings = utf8[3];
    if (drawn.size() < 4 || drawn[0] > 7 || drawn[1] >= casters.size() ||
        drawn[2] >= openings.size() || drawn.back() >= closings.size()) {
        return std::nullopt;
    }
    AttackEntries entries;
    entries.caster = drawn[1];
    entries.opening = drawn[2];
    entries.closing = drawn.back();
    const std::string& caster = casters[entries.caster];
    const std::string& opening = openings[entries.opening];
    const std::string& closing = closings[entries.closing];
    const std::size_t openingStart = caster.size() + 1;
    if (!text.starts_with(caster) || text.substr(caster.size(), 1) != " " ||
        !StandsAt(text, openingStart, opening) || !text.ends_with(closing)) {
        return std::nullopt;
    }
    // The middle words lie between the opening and the closing word, each
    // one of the tried words.
    const std::size_t middleStart = openingStart + Width(opening);
    const std::size_t middleEnd = text.size() - closing.size();
    const std::uint8_t count = drawn[0];
    if (middleStart > middleEnd) {
        return std::nullopt;
    }
    entries.middleWordCount = count;
    if (ReadMiddleWordsInTurn(text, middleStart, middleEnd, entries) ||
        ReadMiddleWordsAnyWay(text, middleStart, middleEnd, entries)) {
        return entries;
    }
    return std::nullopt;
}

// Each tried word that stands where the text has got to is the next middle
// word. Where no middle word occurs in another this is the only way: a word
// refused there stood inside the used words or the last word, so it differs
// from the word taken in its place, and cannot stand there too without
// occurring in it.
bool DrawnEntries::ReadMiddleWordsInTurn(std::string_view text, std::size_t at, std::size_t end,
                                         AttackEntries& entries) const {
    const auto& middleWords = utf8[2];
    std::size_t found = 0;
    for (std::size_t i = 3; i + 1 < drawn.size() && found < entries.middleWordCount; ++i) {
        if (drawn[i] < middleWords.size() && StandsAt(text, at, middleWords[drawn[i]])) {
            entries.middleWords[found++] = drawn[i];
            at += Width(middleWords[drawn[i]]);
        }
    }
    return found == entries.middleWordCount && at == end;
}

// Otherwise walk the tried words in order, keeping every way through the
// text so far; the first to reach the closing word with all its words is
// the attack's (another would read the same).
bool DrawnEntries::ReadMiddleWordsAnyWay(std::string_view text, std::size_t middleStart,
                                         std::size_t middleEnd, AttackEntries& entries) {
    const auto& middleWords = utf8[2];
    const std::uint8_t count = entries.middleWordCount;
    steps.assign(1, {middleStart, count, 0, 0});
    // Bit `left` of reached[at - middleStart]: a way has got to `at` with
    // `left` words to find.
    reached.assign(middleEnd - middleStart + 1, 0);
    for (std::size_t i = 3; i + 1 < drawn.size(); ++i) {
        if (drawn[i] >= middleWords.size()) {
            continue; // a closing word tried
        }
        const std::string& word = middleWords[drawn[i]];
        for (std::size_t s = 0, known = steps.size(); s < known; ++s) {
            const Step step = steps[s];
            const std::size_t next = step.at + Width(word);
            if (step.left == 0 || next > middleEnd || !StandsAt(text, step.at, word)) {
                continue;
            }
            const auto left = static_cast<std::uint8_t>(step.left - 1);
            std::uint8_t& ways = reached[next - middleStart];
            if ((ways >> left & 1) == 0) {
                ways = static_cast<std::uint8_t>(ways | 1 << left);
                steps.push_back({next, left, s, drawn[i]});
            }
        }
    }
    std::size_t last = 0;
    while (last < steps.size() && (steps[last].at != middleEnd || steps[last].left != 0)) {
        ++last;
    }
    if (last == steps.size()) {
        return false;
    }
    for (std::size_t s = last; s != 0; s = steps[s].from) {
        entries.middleWords[count - 1 - steps[s].left] = steps[s].word;
    }
    return true;
}

} // namespace vostrimel::cli
