#include "cli/attack_lines.hpp"

#include <vostrimel/attack_composer.hpp>

namespace vostrimel::cli {

AttackLines::AttackLines(const AttackOptions& options, std::uint64_t seed)
    : draw(seed), maxLength(options.maxLength), allowDoubles(options.allowDoubles) {
    FillWordLists(tables, options.language);
}

void AttackLines::AppendNext(std::string& out) {
    Compose(tables, maxLength, allowDoubles, draw).AppendUtf8(out);
    out += '\n';
}

} // namespace vostrimel::cli
