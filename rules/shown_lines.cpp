/*
 * Wraps an attack greedily by overwriting spaces with newlines, so its length and character
 * positions stay those of the input.
 */
#include "rules/shown_lines.hpp"

namespace vostrimel {

std::u32string ShownLines(std::u32string_view attack) {
    std::u32string shown(attack);
    std::size_t lineStart = 0;
    std::size_t lastSpace = std::u32string::npos;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (shown[i] == U' ') {
            lastSpace = i; // a space may stand past the line's end
        } else if (i - lineStart >= AttackColumns && lastSpace != std::u32string::npos) {
            shown[lastSpace] = U'\n';
            lineStart = lastSpace + 1;
            // A word wider than the line finds no space here and runs over until the next one.
            lastSpace = std::u32string::npos;
        }
    }
    return shown;
}

} // namespace vostrimel
