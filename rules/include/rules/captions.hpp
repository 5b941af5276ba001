#pragma once

// The captions that follow the language, for the window and the web page alike.

#include <vostrimel/word_tables.hpp>

#include <string_view>

namespace vostrimel {

/// The captions of one language, in the order a language switch sets them.
struct Captions {
    std::u32string_view generate;    ///< lblGenerate
    std::u32string_view doubleWords; ///< chkDouble
    std::u32string_view maxLength;   ///< lblMax
    std::u32string_view attack;      ///< the attack box's name for screen readers
    std::u32string_view language;    ///< the option buttons' group name for screen readers
};

/// The captions of `language`.
const Captions& CaptionsFor(WordLanguage language);

} // namespace vostrimel
