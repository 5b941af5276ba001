// What the page's link to an attack (link.js) asks of the generator: an
// attack with the draws that made it, and an attack made again from such
// draws. The draws say which entry each choice took, the refused ones too,
// so that the same tables give back the same attack.
#include <vostrimel/attack_composer.hpp>
#include <vostrimel/random_index.hpp>
#include <vostrimel/word_tables.hpp>

#include <cstddef>
#include <cstdint>
#include <emscripten/bind.h>
#include <emscripten/val.h>
#include <string>
#include <vector>

namespace vostrimel {
namespace {

struct RecordedAttack {
    std::string shown;
    emscripten::val draws = emscripten::val::array();
};

// As generating does, with RandomIndex, each draw kept.
RecordedAttack ComposeRecorded(const WordTables& tables, int maxLength, bool allowDoubles) {
    emscripten::val draws = emscripten::val::array();
    const Attack attack = Compose(tables, static_cast<std::int16_t>(maxLength), allowDoubles,
                                  [&draws](std::uint8_t max) {
                                      const std::uint8_t draw = RandomIndex(max);
                                      draws.call<void>("push", draw);
                                      return draw;
                                  });
    return {attack.ShownUtf8(), draws};
}

// The attack that `draws` make, or an empty text when they make none: a draw
// above what its choice allows, too few draws, or some left over. Past the
// last, the draw goes round every value, which always ends the attack.
std::string ComposeReplayed(const WordTables& tables, int maxLength, bool allowDoubles,
                            const emscripten::val& draws) {
    const std::vector<int> script = emscripten::vecFromJSArray<int>(draws);
    std::size_t next = 0;
    bool faulty = false;
    const Attack attack =
        Compose(tables, static_cast<std::int16_t>(maxLength), allowDoubles, [&](std::uint8_t max) {
            if (next < script.size() && script[next] >= 0 && script[next] <= max) {
                return static_cast<std::uint8_t>(script[next++]);
            }
            faulty = true;
            return static_cast<std::uint8_t>(next++ % (max + 1u));
        });
    return faulty || next != script.size() ? std::string() : attack.ShownUtf8();
}

} // namespace
} // namespace vostrimel

EMSCRIPTEN_BINDINGS(attack_link) {
    using namespace emscripten;
    using namespace vostrimel;
    value_object<RecordedAttack>("RecordedAttack")
        .field("shown", &RecordedAttack::shown)
        .field("draws", &RecordedAttack::draws);
    function("ComposeRecorded", &ComposeRecorded);
    function("ComposeReplayed", &ComposeReplayed);
}
