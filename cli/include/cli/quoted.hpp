#pragma once

#include <string>
#include <string_view>

namespace vostrimel::cli {

/// `argument` between single quotes for a message, so that what a user typed
/// cannot reach the terminal raw: control characters (C0, DEL and C1), the
/// bidirectional controls (U+061C, U+200E, U+200F, U+202A..U+202E,
/// U+2066..U+2069), the line and paragraph separators (U+2028, U+2029) and
/// bytes that are no well-formed UTF-8 become escapes, as coreutils quotes
/// (\n, \t, ... or three octal digits a byte, \' and \\); every other
/// character stays as it is. "it's\e[2J" gives 'it\'s\033[2J', U+202E gives
/// '\342\200\256'.
std::string Quoted(std::string_view argument);

} // namespace vostrimel::cli
