// What the web page calls: the generator and the input rules, bound with
// embind. Text crosses as JavaScript strings, which embind hands over as UTF-8;
// they become one element per character here, at the page's edge.
#include "rules/input_rules.hpp"

#include <vostrimel/attack_composer.hpp>
#include <vostrimel/seeded_draw.hpp>
#include <vostrimel/utf8.hpp>
#include <vostrimel/word_tables.hpp>

#include <cstdint>
#include <emscripten/bind.h>
#include <string>

namespace vostrimel {
namespace {

std::string Compose(const WordTables& tables, int maxLength, bool allowDoubles) {
    return ToUtf8(ComposeAttack(tables, static_cast<std::int16_t>(maxLength), allowDoubles));
}

// The same with the draws of SeededDraw(seed), as a native program using the
// library gets them: the browser tests compare the two.
std::string ComposeSeeded(const WordTables& tables, int maxLength, bool allowDoubles,
                          std::uint32_t seed) {
    SeededDraw draw(seed);
    return ToUtf8(ComposeAttack(tables, static_cast<std::int16_t>(maxLength), allowDoubles, draw));
}

MaxLengthReading ReadMaxLengthText(const std::string& text) {
    return ReadMaxLength(FromUtf8(text));
}

// Lengths count characters, so the box's text and selection come as they are.
int FilterMaxLengthKeyIn(int code, const std::string& text, const std::string& selected) {
    return static_cast<int>(FilterMaxLengthKey(static_cast<char32_t>(code), FromUtf8(text).size(),
                                               FromUtf8(selected).size()));
}

int FilterAttackKeyCode(int code) {
    return static_cast<int>(FilterAttackKey(static_cast<char32_t>(code)));
}

std::string CopiedUtf8(const std::string& shown) {
    return ToUtf8(CopiedText(FromUtf8(shown)));
}

std::string ShownUtf8(const std::string& attack) {
    return ToUtf8(ShownAttack(FromUtf8(attack)));
}

// The character code that a key press delivers, from the browser's key name
// (KeyboardEvent.key), or -1 for a key that produces none: as on the desktop,
// printable keys give their character, Backspace 8, Enter 13, Escape 27 and
// Ctrl with a letter 1 to 26; Tab, Delete, arrows, function keys, lone
// modifiers and other shortcuts give none.
int KeyPressCode(const std::string& key, bool control, bool alt, bool meta) {
    if (key == "Backspace") {
        return 8;
    }
    if (key == "Enter") {
        return 13;
    }
    if (key == "Escape") {
        return 27;
    }
    const std::u32string name = FromUtf8(key);
    if (name.size() != 1) {
        return -1; // a named key such as "Tab", "Delete", "Shift" or "Dead"
    }
    const char32_t c = name.front();
    if (control && !alt && !meta) {
        if (c >= U'a' && c <= U'z') {
            return static_cast<int>(c - U'a' + 1);
        }
        if (c >= U'A' && c <= U'Z') {
            return static_cast<int>(c - U'A' + 1);
        }
    }
    if (control || alt || meta || c < 0x20 || (c >= 0x7f && c < 0xa0)) {
        return -1;
    }
    return static_cast<int>(c);
}

} // namespace
} // namespace vostrimel

EMSCRIPTEN_BINDINGS(vostrimel) {
    using namespace emscripten;
    using namespace vostrimel;
    enum_<WordLanguage>("WordLanguage")
        .value("English", WordLanguage::English)
        .value("German", WordLanguage::German);
    class_<WordTables>("WordTables").constructor<>();
    function("FillWordLists", &FillWordLists);
    function("ComposeAttack", &Compose);
    function("ComposeSeeded", &ComposeSeeded);
    value_object<MaxLengthReading>("MaxLengthReading")
        .field("value", &MaxLengthReading::value)
        .field("rewriteText", &MaxLengthReading::rewriteText);
    function("ReadMaxLength", &ReadMaxLengthText);
    function("FilterMaxLengthKey", &FilterMaxLengthKeyIn);
    function("FilterAttackKey", &FilterAttackKeyCode);
    function("CopiedText", &CopiedUtf8);
    function("ShownAttack", &ShownUtf8);
    function("KeyPressCode", &KeyPressCode);
}
