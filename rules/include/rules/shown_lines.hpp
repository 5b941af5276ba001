#pragma once

// How the attack box breaks the attack into lines, for a front end whose text
// box would otherwise also break after hyphens (a browser's does).

#include <cstddef>
#include <string>
#include <string_view>

namespace vostrimel {

/// Characters on one line of the attack box, in its monospaced font.
inline constexpr std::size_t AttackColumns = 26;

/// `attack` broken into lines at spaces only, as many words on a line as fit
/// in AttackColumns characters: each break is a line feed in place of the
/// space it replaces. A word longer than a line stays whole on its own.
std::u32string ShownLines(std::u32string_view attack);

} // namespace vostrimel
