// What the npm package calls (attacks.js): the generator alone, bound with
// embind. Attacks cross into JavaScript in the module's own memory, seen
// through a typed-array view: many at once as UTF-8 bytes, which JavaScript
// decodes with one TextDecoder call, a single one as UTF-16 units, taken
// as they are. embind's std::string would copy them once more and read them
// a byte at a time in JavaScript, which costs more than composing.
#include <vostrimel/attack_composer.hpp>
#include <vostrimel/seeded_draw.hpp>
#include <vostrimel/utf8.hpp>
#include <vostrimel/word_tables.hpp>

#include <algorithm>
#include <cstdint>
#include <emscripten/bind.h>
#include <emscripten/emscripten.h>
#include <emscripten/val.h>
#include <string>
#include <string_view>
#include <vector>

namespace vostrimel {
namespace {

// The built-in tables of both languages, made once.
const WordTables& TablesOf(int language) {
    static const WordTables english(WordLanguage::English);
    static const WordTables german(WordLanguage::German);
    return language == 1 ? german : english;
}

// What the last call composed, valid until the next call: the module runs on
// one thread, and JavaScript decodes it before it calls again.
std::string composed;
// The entries of what it composed, an attack at a time: the places in their
// tables of the caster, the opening, the number of middle words, the middle
// words and the closing (every table holds fewer than 256 entries).
std::vector<std::uint8_t> entries;

void KeepEntries(const Attack& attack) {
    entries.push_back(static_cast<std::uint8_t>(attack.CasterView().index));
    entries.push_back(static_cast<std::uint8_t>(attack.OpeningView().index));
    entries.push_back(static_cast<std::uint8_t>(attack.MiddleWordCount()));
    for (std::size_t i = 0; i < attack.MiddleWordCount(); ++i) {
        entries.push_back(static_cast<std::uint8_t>(attack.MiddleWordView(i).index));
    }
    entries.push_back(static_cast<std::uint8_t>(attack.ClosingView().index));
}

emscripten::val ComposedBytes() {
    return emscripten::val(emscripten::typed_memory_view(composed.size(), composed.data()));
}

// One attack appended: its text, a line feed, its shown form with break
// spaces, a line feed; its entries. A shown form without break spaces (every
// English attack, most German ones) is left empty, for JavaScript to take the
// text it already has instead of decoding the same bytes again.
void Add(const Attack& attack) {
    const std::size_t text = composed.size();
    attack.AppendUtf8(composed);
    const std::size_t shown = composed.size() + 1;
    composed += '\n';
    attack.AppendShownUtf8(composed);
    if (std::string_view(composed).substr(shown) ==
        std::string_view(composed).substr(text, shown - 1 - text)) {
        composed.resize(shown);
    }
    composed += '\n';
    KeepEntries(attack);
}

// What the last single composition gave: its text, a line feed, its shown
// form (empty when it is the text), a line feed, in UTF-16, the form of
// JavaScript's strings, which JavaScript takes unit by unit without
// decoding: a TextDecoder call costs more than composing for a text this
// short (a microsecond in Chromium).
std::u16string composedUtf16;

// `text` appended in UTF-16: a character of the Basic Multilingual Plane as
// one unit, any other as a surrogate pair; a value that is no Unicode scalar
// value as U+FFFD, as the UTF-8 writer does.
void AppendUtf16(std::u32string_view text, std::u16string& out) {
    std::size_t at = out.size();
    out.resize(at + text.size() +
               static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char32_t c) {
                   return c > 0xFFFF && c <= 0x10FFFF;
               })));
    for (char32_t c : text) {
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            c = U'\uFFFD';
        }
        if (c <= 0xFFFF) {
            out[at++] = static_cast<char16_t>(c);
        } else {
            out[at++] = static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            out[at++] = static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        }
    }
}

// One attack alone, in composedUtf16, and its entries.
void Keep(const Attack& attack) {
    const std::u32string text = attack.Text();
    const std::u32string shown = attack.Shown();
    composedUtf16.clear();
    AppendUtf16(text, composedUtf16);
    composedUtf16 += u'\n';
    if (shown != text) {
        AppendUtf16(shown, composedUtf16);
    }
    composedUtf16 += u'\n';
    entries.clear();
    KeepEntries(attack);
}

// `count` attacks, each as Add writes it, each drawn by `compose`.
template <typename ComposeOne>
void Attacks(int count, ComposeOne compose) {
    composed.clear();
    entries.clear();
    for (int i = 0; i < count; ++i) {
        Add(compose());
    }
}

// The words of a language's four tables, each followed by a line feed, and
// the tables' sizes in `entries`.
void KeepTables(int language) {
    composed.clear();
    entries.clear();
    const WordTables& tables = TablesOf(language);
    for (const auto* table : {&tables.CasterWords(), &tables.OpeningWords(), &tables.MiddleWords(),
                              &tables.ClosingWords()}) {
        entries.push_back(static_cast<std::uint8_t>(table->size()));
        for (const std::u32string& word : *table) {
            composed += ToUtf8(word);
            composed += '\n';
        }
    }
}

// `count` attacks, each followed by a line feed, as vostrimel-attacks prints
// them (without break spaces), each drawn by `compose`.
template <typename ComposeOne>
emscripten::val Lines(int count, ComposeOne compose) {
    composed.clear();
    for (int i = 0; i < count; ++i) {
        compose().AppendUtf8(composed);
        composed += '\n';
    }
    return ComposedBytes();
}

// The draws of a seed, kept from call to call, as one run of
// vostrimel-attacks --seed N draws them. The seed comes in two 32-bit halves:
// a JavaScript number holds no 64-bit integer.
class SeededDraws {
public:
    SeededDraws(std::uint32_t high, std::uint32_t low) : draw(std::uint64_t{high} << 32 | low) {}

    void Compose(int language, int maxLength, bool allowDoubles) {
        Keep(vostrimel::Compose(TablesOf(language), static_cast<std::int16_t>(maxLength),
                                allowDoubles, draw));
    }

    int ComposeAttacks(int language, int maxLength, bool allowDoubles, int count) {
        const WordTables& tables = TablesOf(language);
        Attacks(count, [&] {
            return vostrimel::Compose(tables, static_cast<std::int16_t>(maxLength), allowDoubles,
                                      draw);
        });
        return static_cast<int>(composed.size());
    }

    emscripten::val ComposeLines(int language, int maxLength, bool allowDoubles, int count) {
        const WordTables& tables = TablesOf(language);
        return Lines(count, [&] {
            return vostrimel::Compose(tables, static_cast<std::int16_t>(maxLength), allowDoubles,
                                      draw);
        });
    }

private:
    SeededDraw draw;
};

// The draws of calls without a seed of their own: from a seed that the
// system's entropy gives when the package loads, as vostrimel-attacks draws
// without --seed (RandomIndex would read the clock at every draw, which is
// a call out into JavaScript here).
SeededDraws fresh(0, 0);

// The same with a draw of the caller's, a JavaScript function of `max`.
int ComposeDrawn(int language, int maxLength, bool allowDoubles, emscripten::val draw) {
    Keep(Compose(TablesOf(language), static_cast<std::int16_t>(maxLength), allowDoubles,
                 [&draw](std::uint8_t max) { return draw(max).as<std::uint8_t>(); }));
    return static_cast<int>(composedUtf16.size());
}

} // namespace
} // namespace vostrimel

// Single compositions past embind, whose wrapping of each call costs more
// than composing: what they compose goes into `composedUtf16`, its length in
// units comes back, and vostrimel_composed_utf16() tells where it is; the same
// for `composed` in bytes.
extern "C" {
EMSCRIPTEN_KEEPALIVE const char* vostrimel_composed() {
    return vostrimel::composed.data();
}

EMSCRIPTEN_KEEPALIVE const char16_t* vostrimel_composed_utf16() {
    return vostrimel::composedUtf16.data();
}

EMSCRIPTEN_KEEPALIVE const std::uint8_t* vostrimel_entries() {
    return vostrimel::entries.data();
}

EMSCRIPTEN_KEEPALIVE int vostrimel_tables(int language) {
    vostrimel::KeepTables(language);
    return static_cast<int>(vostrimel::composed.size());
}

EMSCRIPTEN_KEEPALIVE void vostrimel_start_fresh(std::uint32_t high, std::uint32_t low) {
    vostrimel::fresh = vostrimel::SeededDraws(high, low);
}

EMSCRIPTEN_KEEPALIVE int vostrimel_compose_fresh(int language, int maxLength, int allowDoubles) {
    vostrimel::fresh.Compose(language, maxLength, allowDoubles != 0);
    return static_cast<int>(vostrimel::composedUtf16.size());
}

EMSCRIPTEN_KEEPALIVE int vostrimel_compose_fresh_lines(int language, int maxLength,
                                                       int allowDoubles, int count) {
    vostrimel::fresh.ComposeLines(language, maxLength, allowDoubles != 0, count);
    return static_cast<int>(vostrimel::composed.size());
}

EMSCRIPTEN_KEEPALIVE int vostrimel_compose_fresh_attacks(int language, int maxLength,
                                                         int allowDoubles, int count) {
    return vostrimel::fresh.ComposeAttacks(language, maxLength, allowDoubles != 0, count);
}

EMSCRIPTEN_KEEPALIVE int vostrimel_compose_seeded(int language, int maxLength, int allowDoubles,
                                                  std::uint32_t high, std::uint32_t low) {
    vostrimel::SeededDraws(high, low).Compose(language, maxLength, allowDoubles != 0);
    return static_cast<int>(vostrimel::composedUtf16.size());
}
}

EMSCRIPTEN_BINDINGS(vostrimel) {
    using namespace emscripten;
    using namespace vostrimel;
    function("composeDrawn", &ComposeDrawn);
    class_<SeededDraws>("SeededDraws")
        .constructor<std::uint32_t, std::uint32_t>()
        .function("composeLines", &SeededDraws::ComposeLines)
        .function("composeAttacks", &SeededDraws::ComposeAttacks);
}
