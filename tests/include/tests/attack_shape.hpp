#pragma once

// What every attack looks like, whatever was drawn: a caster and a space
// first, a closing word last, single spaces between, at most 140 characters,
// and no hyphen in English; and the middle words of an English attack.
// Shared by the tests and the fuzzers.

#include <vostrimel/word_tables.hpp>

#include <algorithm>
#include <string>
#include <vector>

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
           std::any_of(tables.CasterWords().begin(), tables.CasterWords().end(), startsAttack) &&
           std::any_of(tables.ClosingWords().begin(), tables.ClosingWords().end(), endsAttack) &&
           attack.find(U"  ") == std::u32string::npos && attack.front() != U' ' &&
           attack.back() != U' ' &&
           (language == WordLanguage::German || attack.find(U'-') == std::u32string::npos);
}

// The middle words of an English attack: what lies between the longest
// caster and opening word at its start and the longest closing word at its end.
inline std::vector<std::u32string> EnglishMiddleWords(const WordTables& tables,
                                                      std::u32string rest) {
    const auto longestPrefix = [&rest](const auto& table) {
        std::size_t longest = 0;
        for (const std::u32string& word : table) {
            if (word.size() > longest && rest.starts_with(word + U" ")) {
                longest = word.size();
            }
        }
        rest.erase(0, longest + 1);
    };
    longestPrefix(tables.CasterWords());
    longestPrefix(tables.OpeningWords());
    std::size_t closing = 0;
    for (const std::u32string& word : tables.ClosingWords()) {
        if (word.size() > closing && (rest == word || rest.ends_with(U" " + word))) {
            closing = word.size();
        }
    }
    rest.erase(rest.size() - std::min(rest.size(), closing + 1));
    std::vector<std::u32string> words;
    std::size_t start = 0;
    while (start < rest.size()) {
        const std::size_t space = std::min(rest.find(U' ', start), rest.size());
        words.push_back(rest.substr(start, space - start));
        start = space + 1;
    }
    return words;
}

} // namespace vostrimel
