#pragma once

#include <string>
#include <string_view>

namespace vostrimel::cli {

/// `argument` between single quotes for a message, so that what a user typed
/// cannot reach the terminal raw: control characters (C0, DEL and C1) and
/// bytes that are no well-formed UTF-8 become escapes, as coreutils quotes in
/// the C locale (\n, \t, ... or three octal digits, \' and \\); every other
/// character stays as it is. "it's\e[2J" gives 'it\'s\033[2J'.
std::string Quoted(std::string_view argument);

} // namespace vostrimel::cli
