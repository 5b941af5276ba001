/*
 * Turns text into the inside of a JSON string, or into a whole one with its quotes, appended to
 * the caller's string. A table built at compile time holds the escapes, and both the test for them
 * and the appending look bytes up in it. Bytes from 0x80 up pass through unchanged, so UTF-8 goes
 * out as it came in, unchecked.
 */
#include "cli/json_text.hpp"

#include <algorithm>
#include <array>

namespace vostrimel::cli {
namespace {

// The JSON escape of each ASCII character that needs one (empty for one that
// stands as it is): the two-character forms where JSON has them, \u00XX for
// the other controls.
constexpr std::array<std::string_view, 128> Escapes = [] {
    std::array<std::string_view, 128> escapes{};
    constexpr std::string_view unicode[32] = {
        "\\u0000", "\\u0001", "\\u0002", "\\u0003", "\\u0004", "\\u0005", "\\u0006", "\\u0007",
        "\\b",     "\\t",     "\\n",     "\\u000b", "\\f",     "\\r",     "\\u000e", "\\u000f",
        "\\u0010", "\\u0011", "\\u0012", "\\u0013", "\\u0014", "\\u0015", "\\u0016", "\\u0017",
        "\\u0018", "\\u0019", "\\u001a", "\\u001b", "\\u001c", "\\u001d", "\\u001e", "\\u001f",
    };
    for (std::size_t i = 0; i < 32; ++i) {
        escapes[i] = unicode[i];
    }
    escapes['"'] = "\\\"";
    escapes['\\'] = "\\\\";
    return escapes;
}();

} // namespace

bool NeedsJsonEscape(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < Escapes.size() && !Escapes[byte].empty();
    });
}

void AppendJsonEscapes(std::string& out, std::string_view text) {
    // Start of the run not yet copied: for a"b the loop appends a and \", and the append after it
    // adds b.
    std::size_t plainStart = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // The size check comes first because bytes from 0x80 up have no entry in the table.
        if (byte < Escapes.size() && !Escapes[byte].empty()) {
            out.append(text.substr(plainStart, i - plainStart));
            out += Escapes[byte];
            plainStart = i + 1;
        }
    }
    out.append(text.substr(plainStart));
}

void AppendJsonString(std::string& out, std::string_view text) {
    out += '"';
    AppendJsonEscapes(out, text);
    out += '"';
}

} // namespace vostrimel::cli
