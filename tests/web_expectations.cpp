// What the browser tests of the web page compare against, from the native
// library: `web_expectations attacks COUNT` prints COUNT seeded cases with the
// attack the library composes for each; `web_expectations readings` prints
// how the maximum-length box reads a set of texts; `web_expectations check`
// reads attacks the page made, one JSON array [language, maxLength,
// allowDoubles, attack] a line, and reports those of the wrong shape or with
// a repeated middle word where none may repeat. Output is JSON, one value a line.
#include "rules/input_rules.hpp"
#include "tests/attack_shape.hpp"

#include <vostrimel/attack_composer.hpp>
#include <vostrimel/seeded_draw.hpp>
#include <vostrimel/utf8.hpp>
#include <vostrimel/word_tables.hpp>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <map>
#include <string>
#include <vector>

namespace vostrimel {
namespace {

std::string Json(const std::string& utf8) {
    std::string out = "\"";
    for (const char c : utf8) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

const char* LanguageCode(WordLanguage language) {
    return language == WordLanguage::English ? "en" : "de";
}

int PrintAttacks(int count) {
    WordTables tables[2];
    FillWordLists(tables[0], WordLanguage::English);
    FillWordLists(tables[1], WordLanguage::German);
    for (int i = 0; i < count; ++i) {
        const int language = i % 2;
        const int maxLength = 3 + (i / 2) % 7;
        const bool allowDoubles = (i / 14) % 2 == 1;
        const auto seed = static_cast<std::uint32_t>(i * 2654435761u);
        SeededDraw draw(seed);
        const std::u32string attack = ComposeAttack(
            tables[language], static_cast<std::int16_t>(maxLength), allowDoubles, draw);
        std::cout << "[\"" << LanguageCode(static_cast<WordLanguage>(language)) << "\","
                  << maxLength << "," << (allowDoubles ? "true" : "false") << "," << seed << ","
                  << Json(ToUtf8(attack)) << "]\n";
    }
    return 0;
}

int PrintReadings() {
    std::vector<std::string> texts = {"9",
                                      "3",
                                      "5.5",
                                      "2.5",
                                      "3.5",
                                      "4.5",
                                      "6.5000",
                                      "6.5001",
                                      "6.49999",
                                      "8.6",
                                      "9.5",
                                      "",
                                      "abc",
                                      "12",
                                      "  7",
                                      "\t+4",
                                      "7abc",
                                      "5 6",
                                      "5.",
                                      ".",
                                      ".9",
                                      "-40000",
                                      "-5",
                                      "+",
                                      "4e2",
                                      "0x9",
                                      "07",
                                      "32768",
                                      "-32769",
                                      "\u0665",
                                      "\uff15",
                                      "6,5",
                                      "4.5.5",
                                      "40000.5",
                                      "7.4999999999999999999",
                                      "18446744073709551621",
                                      std::string(400, '9'),
                                      "0." + std::string(400, '0') + "1",
                                      "4." + std::string(300, '9')};
    for (const std::string& text : texts) {
        const MaxLengthReading reading = ReadMaxLength(FromUtf8(text));
        std::cout << "[" << Json(text) << "," << reading.value << ","
                  << (reading.rewriteText ? "true" : "false") << "]\n";
    }
    return 0;
}

// Reads the four fields of one line as written by the page's test: no
// escapes but \" and \\ occur in attacks.
bool ParseLine(const std::string& line, std::string& language, int& maxLength, bool& allowDoubles,
               std::string& attack) {
    char code[3] = {};
    char doubles[6] = {};
    int consumed = 0;
    if (std::sscanf(line.c_str(), "[\"%2[a-z]\",%d,%5[a-z],\"%n", code, &maxLength, doubles,
                    &consumed) != 3 ||
        consumed == 0 || line.size() < static_cast<std::size_t>(consumed) + 2) {
        return false;
    }
    language = code;
    allowDoubles = std::string(doubles) == "true";
    attack.clear();
    for (std::size_t i = static_cast<std::size_t>(consumed); i + 2 < line.size(); ++i) {
        if (line[i] == '\\') {
            ++i;
        }
        attack += line[i];
    }
    return line.ends_with("\"]");
}

int CheckAttacks() {
    WordTables english;
    WordTables german;
    FillWordLists(english, WordLanguage::English);
    FillWordLists(german, WordLanguage::German);
    int checked = 0;
    int wrong = 0;
    std::string line;
    while (std::getline(std::cin, line)) {
        std::string language;
        std::string attackUtf8;
        int maxLength = 0;
        bool allowDoubles = false;
        ++checked;
        if (!ParseLine(line, language, maxLength, allowDoubles, attackUtf8)) {
            ++wrong;
            std::cout << "unreadable: " << line << "\n";
            continue;
        }
        const bool isEnglish = language == "en";
        const std::u32string attack = FromUtf8(attackUtf8);
        bool fine = HasAttackShape(attack, isEnglish ? english : german,
                                   isEnglish ? WordLanguage::English : WordLanguage::German);
        if (fine && isEnglish) {
            const std::vector<std::u32string> middle = EnglishMiddleWords(english, attack);
            std::map<std::u32string, int> seen;
            for (const std::u32string& word : middle) {
                fine = fine && (allowDoubles || ++seen[word] == 1);
            }
            fine = fine && static_cast<int>(middle.size()) <= maxLength - 2;
        }
        if (!fine) {
            ++wrong;
            std::cout << "wrong: " << line << "\n";
        }
    }
    std::cout << checked << " attacks checked, " << wrong << " wrong\n";
    return wrong == 0 && checked > 0 ? 0 : 1;
}

} // namespace
} // namespace vostrimel

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "attacks" && argc == 3) {
        return vostrimel::PrintAttacks(std::stoi(argv[2]));
    }
    if (mode == "readings") {
        return vostrimel::PrintReadings();
    }
    if (mode == "check") {
        return vostrimel::CheckAttacks();
    }
    std::cerr << "Usage: web_expectations attacks COUNT | readings | check\n";
    return 2;
}
