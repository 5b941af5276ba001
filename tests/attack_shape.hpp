#pragma once

// What every attack looks like, whatever was drawn: a caster and a space
// first, a closing word last, single spaces between, at most 140 characters,
// and no hyphen in English. Shared by the tests and the fuzzers.

#include <vostrimel/word_tables.hpp>

#include <algorithm>
#include <string>

namespace vostrimel {

inline bool HasAttackShape(const std::u32string& attack, const WordTables& tables,
                           WordLanguage language) {
    const auto startsAttack = [&](const std::u32string& caster) {
        return attack.starts_with(caster + U" ");
    };
    const auto endsAttack = [&](const std::u32string& closing) {
        return attack.ends_with(closing);
    };
    return !attack.empty() && attack.size() <= 140 &&
           std::any_of(tables.CasterWords.begin(), tables.CasterWords.end(), startsAttack) &&
           std::any_of(tables.ClosingWords.begin(), tables.ClosingWords.end(), endsAttack) &&
           attack.find(U"  ") == std::u32string::npos && attack.front() != U' ' &&
           attack.back() != U' ' &&
           (language == WordLanguage::German || attack.find(U'-') == std::u32string::npos);
}

} // namespace vostrimel
