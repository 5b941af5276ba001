#pragma once

#include <string>
#include <string_view>

namespace vostrimel::cli {

/// Appends `text`, well-formed UTF-8, to `out` as a JSON string with its
/// quotes: '"' and '\' behind a backslash, control characters as \n, \t, …
/// or \u00XX, every other character as it is (JSON is UTF-8).
/// "Kai \"Ö\"\n" gives "\"Kai \\\"Ö\\\"\\n\"".
void AppendJsonString(std::string& out, std::string_view text);

/// The same without the quotes: the characters of a JSON string.
void AppendJsonEscapes(std::string& out, std::string_view text);

/// Whether `text` holds a character that a JSON string escapes.
bool NeedsJsonEscape(std::string_view text);

} // namespace vostrimel::cli
