#include "cli/attack_lines.hpp"

#include <vostrimel/attack_composer.hpp>

namespace vostrimel::cli {
namespace {

// `c` in UTF-8 at `out`; returns the end. The composer gives Unicode scalar
// values only.
char* WriteUtf8(char32_t c, char* out) {
    if (c < 0x80) {
        *out++ = static_cast<char>(c);
    } else if (c < 0x800) {
        *out++ = static_cast<char>(0xC0 | (c >> 6));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        *out++ = static_cast<char>(0xE0 | (c >> 12));
        *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else {
        *out++ = static_cast<char>(0xF0 | (c >> 18));
        *out++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

} // namespace

AttackLines::AttackLines(const AttackOptions& options, std::uint64_t seed)
    : draw(seed), maxLength(options.maxLength), allowDoubles(options.allowDoubles) {
    FillWordLists(tables, options.language);
}

void AttackLines::AppendNext(std::string& out) {
    const std::u32string attack = ComposeAttack(tables, maxLength, allowDoubles, draw);
    // Room for the most bytes it can take, given back after writing.
    const std::size_t start = out.size();
    out.resize(start + 4 * attack.size() + 1);
    char* end = out.data() + start;
    // The copy rule on the way out: a space right after a hyphen is a break
    // space, there only for the window's line wrapping.
    // An ASCII character is written in any case and a break space kept from
    // counting, which spares a branch that chance would decide.
    char32_t previous = 0;
    for (const char32_t c : attack) {
        if (c < 0x80) {
            *end = static_cast<char>(c);
            end += c != U' ' || previous != U'-';
        } else {
            end = WriteUtf8(c, end);
        }
        previous = c;
    }
    *end++ = '\n';
    out.resize(static_cast<std::size_t>(end - out.data()));
}

} // namespace vostrimel::cli
