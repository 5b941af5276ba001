// What the npm package calls (index.js): the generator alone, bound with
// embind. Attacks cross into JavaScript as UTF-8, the batch calls' many at
// once in one string, so that crossing costs one decoding a call.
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

// A seed as vostrimel-attacks takes it, in two 32-bit halves: a JavaScript
// number holds no 64-bit integer.
SeededDraw SeededFrom(std::uint32_t high, std::uint32_t low) {
    return SeededDraw(std::uint64_t{high} << 32 | low);
}

// One attack: its text, a line feed, its shown form with break spaces.
void AppendBoth(const Attack& attack, std::string& out) {
    attack.AppendUtf8(out);
    out += '\n';
    attack.AppendShownUtf8(out);
}

std::string ComposeRandom(int language, int maxLength, bool allowDoubles) {
    std::string out;
    AppendBoth(Compose(TablesOf(language), static_cast<std::int16_t>(maxLength), allowDoubles),
               out);
    return out;
}

// The draws of a seed, kept from call to call, as one run of
// vostrimel-attacks --seed N draws them.
class SeededDraws {
public:
    SeededDraws(std::uint32_t high, std::uint32_t low) : draw(SeededFrom(high, low)) {}

    std::string Compose(int language, int maxLength, bool allowDoubles) {
        std::string out;
        AppendBoth(vostrimel::Compose(TablesOf(language), static_cast<std::int16_t>(maxLength),
                                      allowDoubles, draw),
                   out);
        return out;
    }

    // `count` attacks, each followed by a line feed, as vostrimel-attacks
    // prints them (without break spaces).
    std::string ComposeLines(int language, int maxLength, bool allowDoubles, int count) {
        const WordTables& tables = TablesOf(language);
        std::string out;
        for (int i = 0; i < count; ++i) {
            vostrimel::Compose(tables, static_cast<std::int16_t>(maxLength), allowDoubles, draw)
                .AppendUtf8(out);
            out += '\n';
        }
        return out;
    }

private:
    SeededDraw draw;
};

// The same with a draw of the caller's, a JavaScript function of `max`.
std::string ComposeDrawn(int language, int maxLength, bool allowDoubles, emscripten::val draw) {
    std::string out;
    AppendBoth(Compose(TablesOf(language), static_cast<std::int16_t>(maxLength), allowDoubles,
                       [&draw](std::uint8_t max) { return draw(max).as<std::uint8_t>(); }),
               out);
    return out;
}

std::string ComposeRandomLines(int language, int maxLength, bool allowDoubles, int count) {
    const WordTables& tables = TablesOf(language);
    std::string out;
    for (int i = 0; i < count; ++i) {
        Compose(tables, static_cast<std::int16_t>(maxLength), allowDoubles).AppendUtf8(out);
        out += '\n';
    }
    return out;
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
