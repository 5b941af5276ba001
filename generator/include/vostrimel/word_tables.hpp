#pragma once

#include <array>
#include <string>

namespace vostrimel {

enum class WordLanguage { English, German };

/// The four word tables an attack is drawn from. Their sizes are fixed: the
/// composer's draws are sized to them.
struct WordTables {
    std::array<std::u32string, 18> CasterWords;
    std::array<std::u32string, 40> OpeningWords;
    std::array<std::u32string, 40> MiddleWords;
    std::array<std::u32string, 26> ClosingWords;
};

/// Overwrites every entry of `tables` with the words of `language`.
void FillWordLists(WordTables& tables, WordLanguage language);

} // namespace vostrimel
