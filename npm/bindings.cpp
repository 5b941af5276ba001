// What the npm package calls (attacks.js): the generator alone, bound with
// embind. Attacks cross into JavaScript as UTF-8 bytes in the module's own
// memory, seen through a typed-array view that JavaScript decodes at once
// with TextDecoder: embind's std::string would copy them once more and read
// them a byte at a time in JavaScript, which costs more than composing.
#include <vostrimel/attack_composer.hpp>
#include <vostrimel/seeded_draw.hpp>
#include <vostrimel/word_tables.hpp>

#include <cstdint>
#include <emscripten/bind.h>
#include <emscripten/val.h>
#include <string>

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

emscripten::val ComposedBytes() {
    return emscripten::val(emscripten::typed_memory_view(composed.size(), composed.data()));
}

// One attack: its text, a line feed, its shown form with break spaces.
emscripten::val Both(const Attack& attack) {
    composed.clear();
    attack.AppendUtf8(composed);
    composed += '\n';
    attack.AppendShownUtf8(composed);
    return ComposedBytes();
}

emscripten::val ComposeRandom(int language, int maxLength, bool allowDoubles) {
    return Both(Compose(TablesOf(language), static_cast<std::int16_t>(maxLength), allowDoubles));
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

emscripten::val ComposeRandomLines(int language, int maxLength, bool allowDoubles, int count) {
    const WordTables& tables = TablesOf(language);
    return Lines(
        count, [&] { return Compose(tables, static_cast<std::int16_t>(maxLength), allowDoubles); });
}

// The draws of a seed, kept from call to call, as one run of
// vostrimel-attacks --seed N draws them. The seed comes in two 32-bit halves:
// a JavaScript number holds no 64-bit integer.
class SeededDraws {
public:
    SeededDraws(std::uint32_t high, std::uint32_t low) : draw(std::uint64_t{high} << 32 | low) {}

    emscripten::val Compose(int language, int maxLength, bool allowDoubles) {
        return Both(vostrimel::Compose(TablesOf(language), static_cast<std::int16_t>(maxLength),
                                       allowDoubles, draw));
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

// The same with a draw of the caller's, a JavaScript function of `max`.
emscripten::val ComposeDrawn(int language, int maxLength, bool allowDoubles, emscripten::val draw) {
    return Both(Compose(TablesOf(language), static_cast<std::int16_t>(maxLength), allowDoubles,
                        [&draw](std::uint8_t max) { return draw(max).as<std::uint8_t>(); }));
}

} // namespace
} // namespace vostrimel

EMSCRIPTEN_BINDINGS(vostrimel) {
    using namespace emscripten;
    using namespace vostrimel;
    function("composeRandom", &ComposeRandom);
    function("composeDrawn", &ComposeDrawn);
    function("composeRandomLines", &ComposeRandomLines);
    class_<SeededDraws>("SeededDraws")
        .constructor<std::uint32_t, std::uint32_t>()
        .function("compose", &SeededDraws::Compose)
        .function("composeLines", &SeededDraws::ComposeLines);
}
