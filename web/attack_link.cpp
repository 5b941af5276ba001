// What the page's link to an attack (link.js) asks of the generator: an
// attack with the places of its entries in their tables, and the attack that
// such places make. The link carries entries, not draws, so that it stays
// short and names the attack itself.
#include <vostrimel/attack_composer.hpp>
#include <vostrimel/word_tables.hpp>

#include <cstddef>
#include <cstdint>
#include <emscripten/bind.h>
#include <emscripten/val.h>
#include <string>
#include <vector>

namespace vostrimel {
namespace {

struct LinkedAttack {
    std::string shown;
    emscripten::val entries = emscripten::val::array();
};

// As generating does, with RandomIndex, and the places of the entries it
// drew: the caster, the opening, the middle words and the closing.
LinkedAttack ComposeLinked(const WordTables& tables, int maxLength, bool allowDoubles) {
    const Attack attack = Compose(tables, static_cast<std::int16_t>(maxLength), allowDoubles);
    emscripten::val entries = emscripten::val::array();
    entries.call<void>("push", attack.CasterView().index);
    entries.call<void>("push", attack.OpeningView().index);
    for (std::size_t i = 0; i < attack.MiddleWordCount(); ++i) {
        entries.call<void>("push", attack.MiddleWordView(i).index);
    }
    entries.call<void>("push", attack.ClosingView().index);
    return {attack.ShownUtf8(), entries};
}

// The attack that these entries make, shown, or an empty text when they make
// none. Composing checks them: its draws are answered with the entries in
// their order (after the number of middle words), and an entry out of its
// table, too many middle words, or one the rules refuse (which composing
// answers with one draw more) makes no attack. Past the last, the draw goes
// round every value, which always ends the attack.
std::string ComposeFromEntries(const WordTables& tables, int maxLength, bool allowDoubles,
                               const emscripten::val& entries) {
    std::vector<int> draws = emscripten::vecFromJSArray<int>(entries);
    if (draws.size() < 3) {
        return {};
    }
    draws.insert(draws.begin(), static_cast<int>(draws.size() - 3));
    std::size_t next = 0;
    bool faulty = false;
    const Attack attack =
        Compose(tables, static_cast<std::int16_t>(maxLength), allowDoubles, [&](std::uint8_t max) {
            if (next < draws.size() && draws[next] >= 0 && draws[next] <= max) {
                return static_cast<std::uint8_t>(draws[next++]);
            }
            faulty = true;
            return static_cast<std::uint8_t>(next++ % (max + 1u));
        });
    return faulty || next != draws.size() ? std::string() : attack.ShownUtf8();
}

} // namespace
} // namespace vostrimel

EMSCRIPTEN_BINDINGS(attack_link) {
    using namespace emscripten;
    using namespace vostrimel;
    value_object<LinkedAttack>("LinkedAttack")
        .field("shown", &LinkedAttack::shown)
        .field("entries", &LinkedAttack::entries);
    function("ComposeLinked", &ComposeLinked);
    function("ComposeFromEntries", &ComposeFromEntries);
}
