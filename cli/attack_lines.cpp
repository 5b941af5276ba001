#include "cli/attack_lines.hpp"

#include "cli/json_text.hpp"

#include <vostrimel/attack_composer.hpp>
#include <vostrimel/utf8.hpp>

#include <algorithm>
#include <array>

namespace vostrimel::cli {
namespace {

// The settings that made the attacks, as the last members of each object.
std::string JsonSettings(const AttackOptions& options) {
    std::string json;
    if (options.wordsFile) {
        json += ",\"words\":";
        AppendJsonString(json, ToUtf8(FromUtf8(*options.wordsFile)));
    } else {
        json += options.language == WordLanguage::German ? ",\"language\":\"de\""
                                                         : ",\"language\":\"en\"";
    }
    json += ",\"maxLength\":" + std::to_string(options.maxLength);
    json += options.allowDoubles ? ",\"doubleWords\":true" : ",\"doubleWords\":false";
    json += ",\"seed\":" + (options.seed ? std::to_string(*options.seed) : "null");
    json += "}";
    return json;
}

// Each entry of `table` as a JSON string between `before` and `after`, and
// whether JSON escapes a character of it.
std::vector<AttackLines::JsonEntry> JsonEntries(const auto& table, std::string_view before,
                                                std::string_view after) {
    std::vector<AttackLines::JsonEntry> entries;
    for (const auto& entry : table) {
        const std::string utf8 = ToUtf8(entry);
        std::string member(before);
        AppendJsonString(member, utf8);
        entries.push_back({member.append(after), NeedsJsonEscape(utf8)});
    }
    return entries;
}

} // namespace

AttackLines::AttackLines(const AttackOptions& options, std::uint64_t seed)
    : AttackLines(options, WordTables(options.language), seed) {}

AttackLines::AttackLines(const AttackOptions& options, WordTables tables, std::uint64_t seed)
    : tables(std::move(tables)), draw(seed), options(options),
      separator(options.nullSeparated ? '\0' : '\n'),
      jsonEntries{
          JsonEntries(this->tables.CasterWords(), "\",\"caster\":", ""),
          JsonEntries(this->tables.OpeningWords(), ",\"opening\":", ",\"middle\":["),
          JsonEntries(this->tables.MiddleWords(), ",", ""),
          JsonEntries(this->tables.ClosingWords(), "],\"closing\":", JsonSettings(options)),
      } {}

bool AttackLines::AppendNext(std::string& out) {
    const auto compose = [&] {
        return Compose(tables, options.maxLength, options.allowDoubles, draw);
    };
    if (!options.unique) {
        const Attack attack = compose();
        if (options.format == OutputFormat::Json) {
            AppendJson(out, attack);
        } else {
            attack.AppendUtf8(out);
        }
        out += separator;
        return true;
    }
    Attack attack = compose();
    text.clear();
    attack.AppendUtf8(text);
    if (options.unique) {
        std::uint64_t repeats = 0;
        while (!seen.Add(text)) {
            if (++repeats >= std::max<std::uint64_t>(GiveUpDraws, seen.Count())) {
                return false;
            }
            attack = compose();
            text.clear();
            attack.AppendUtf8(text);
        }
    }
    if (options.format == OutputFormat::Json) {
        AppendJson(out, attack);
    } else {
        out += text;
    }
    out += separator;
    return true;
}

void AttackLines::AppendJson(std::string& out, const Attack& attack) {
    const auto& [casters, openings, middleWords, closings] = jsonEntries;
    const JsonEntry& caster = casters[attack.CasterView().index];
    const JsonEntry& opening = openings[attack.OpeningView().index];
    std::array<const JsonEntry*, 7> middle{};
    const std::size_t middleCount = attack.MiddleWordCount();
    for (std::size_t i = 0; i < middleCount; ++i) {
        middle[i] = &middleWords[attack.MiddleWordView(i).index];
    }
    const JsonEntry& closing = closings[attack.ClosingView().index];

    out += "{\"attack\":\"";
    const bool escaped = caster.escaped || opening.escaped || closing.escaped ||
                         std::any_of(middle.begin(), middle.begin() + middleCount,
                                     [](const JsonEntry* word) { return word->escaped; });
    if (escaped) {
        text.clear();
        attack.AppendUtf8(text);
        AppendJsonEscapes(out, text);
    } else {
        attack.AppendUtf8(out);
    }
    out += caster.member;
    out += opening.member;
    for (std::size_t i = 0; i < middleCount; ++i) {
        out += i == 0 ? std::string_view(middle[i]->member).substr(1) : middle[i]->member;
    }
    out += closing.member;
}

} // namespace vostrimel::cli
