#pragma once

// A step of ComposeAttack that the tests check on its own. Not installed.

#include <string>

namespace vostrimel {

/// Breaks the last segment of `attack` (the text after its last space) once,
/// after a hyphen, when it is longer than 25 characters.
void WrapLastSegment(std::u32string& attack);

} // namespace vostrimel
