// What the web page calls: the generator, the input rules and the captions,
// bound with embind. Text crosses as JavaScript strings, which embind hands over as UTF-8;
// they become one element per character here, at the page's edge.
#include "rules/captions.hpp"
#include "rules/input_rules.hpp"
#include "rules/key_codes.hpp"
#include "rules/shown_lines.hpp"

#include <vostrimel/attack_composer.hpp>
#include <vostrimel/seeded_draw.hpp>
#include <vostrimel/utf8.hpp>
#include <vostrimel/word_tables.hpp>

#include <algorithm>
#include <cstdint>
#include <emscripten/bind.h>
#include <optional>
#include <string>

namespace vostrimel {
namespace {

// The window's form, with break spaces, written straight out in UTF-8.
std::string ComposeShown(const WordTables& tables, int maxLength, bool allowDoubles) {
    std::string shown;
    Compose(tables, static_cast<std::int16_t>(maxLength), allowDoubles).AppendShownUtf8(shown);
    return shown;
}

// The same with the draws of SeededDraw(seed), as a native program using the
// library gets them: the browser tests compare the two.
std::string ComposeSeeded(const WordTables& tables, int maxLength, bool allowDoubles,
                          std::uint32_t seed) {
    SeededDraw draw(seed);
    std::string shown;
    Compose(tables, static_cast<std::int16_t>(maxLength), allowDoubles, draw)
        .AppendShownUtf8(shown);
    return shown;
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

// A browser's text box breaks lines after hyphens too, and only invisible
// characters (which screen readers would get) could keep it from that. So
// the page shows the attack broken into lines itself.
std::string ShownLinesUtf8(const std::string& attack) {
    return ToUtf8(ShownLines(FromUtf8(attack)));
}

// The box's whole text and where the selection lies in it, in characters:
// each line break the page put in stands for the space it replaced.
std::string CopiedUtf8(const std::string& shown, int start, int end) {
    std::u32string text = FromUtf8(shown);
    std::replace(text.begin(), text.end(), U'\n', U' ');
    return ToUtf8(CopiedText(text, static_cast<std::size_t>(std::max(start, 0)),
                             static_cast<std::size_t>(std::max(end, 0))));
}

// The captions of a language, as the page sets them.
struct CaptionTexts {
    std::string generate;
    std::string doubleWords;
    std::string maxLength;
    std::string attack;
    std::string language;
};

CaptionTexts CaptionsOf(WordLanguage language) {
    const Captions& captions = CaptionsFor(language);
    return {ToUtf8(captions.generate), ToUtf8(captions.doubleWords), ToUtf8(captions.maxLength),
            ToUtf8(captions.attack), ToUtf8(captions.language)};
}

// A key press in the shared rules' terms, from the browser's key name
// (KeyboardEvent.key).
KeyPress PressOf(const std::string& key, bool control, bool alt) {
    KeyPress press;
    press.control = control;
    press.alt = alt;
    const std::u32string name = FromUtf8(key);
    if (key == "Backspace") {
        press.key = KeyPress::Key::Backspace;
    } else if (key == "Enter") {
        press.key = KeyPress::Key::Enter;
    } else if (key == "Escape") {
        press.key = KeyPress::Key::Escape;
    } else if (key == "Insert") {
        press.key = KeyPress::Key::Insert;
    } else if (name.size() == 1) {
        press.key = KeyPress::Key::Character;
        press.character = name.front();
    } // else a named key such as "Tab", "Delete", "Shift" or "Dead"
    return press;
}

// The character code that a key press delivers, or -1 for a key that
// produces none. Meta (Command on a Mac) makes shortcuts, as Alt does.
int KeyPressCodeOf(const std::string& key, bool control, bool alt, bool meta) {
    const std::optional<char32_t> code = KeyPressCode(PressOf(key, control, alt || meta));
    return code ? static_cast<int>(*code) : -1;
}

// Whether the press copies; Command on a Mac copies as Ctrl does.
bool IsCopyKeyOf(const std::string& key, bool control, bool alt, bool meta) {
    return IsCopyKey(PressOf(key, control || meta, alt));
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
    function("ComposeAttack", &ComposeShown);
    function("ComposeSeeded", &ComposeSeeded);
    value_object<MaxLengthReading>("MaxLengthReading")
        .field("value", &MaxLengthReading::value)
        .field("rewriteText", &MaxLengthReading::rewriteText);
    function("ReadMaxLength", &ReadMaxLengthText);
    function("FilterMaxLengthKey", &FilterMaxLengthKeyIn);
    function("FilterAttackKey", &FilterAttackKeyCode);
    function("CopiedText", &CopiedUtf8);
    function("ShownLines", &ShownLinesUtf8);
    function("KeyPressCode", &KeyPressCodeOf);
    function("IsCopyKey", &IsCopyKeyOf);
    value_object<CaptionTexts>("Captions")
        .field("generate", &CaptionTexts::generate)
        .field("doubleWords", &CaptionTexts::doubleWords)
        .field("maxLength", &CaptionTexts::maxLength)
        .field("attack", &CaptionTexts::attack)
        .field("language", &CaptionTexts::language);
    function("CaptionsFor", &CaptionsOf);
}
