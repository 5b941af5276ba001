#include "cli/attack_lines.hpp"

#include "cli/json_text.hpp"

#include <vostrimel/attack_composer.hpp>
#include <vostrimel/utf8.hpp>

#include <algorithm>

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

} // namespace

AttackLines::AttackLines(const AttackOptions& options, std::uint64_t seed)
    : AttackLines(options, WordTables(options.language), seed) {}

AttackLines::AttackLines(const AttackOptions& options, WordTables tables, std::uint64_t seed)
    : tables(std::move(tables)), draw(seed), options(options),
      separator(options.nullSeparated ? '\0' : '\n'), jsonSettings(JsonSettings(options)) {}

bool AttackLines::AppendNext(std::string& out) {
    const auto compose = [&] {
        return Compose(tables, options.maxLength, options.allowDoubles, draw);
    };
    if (!options.unique && options.format == OutputFormat::Text) {
        compose().AppendUtf8(out);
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
        AppendJson(out, text);
    } else {
        out += text;
    }
    out += separator;
    return true;
}

void AttackLines::AppendJson(std::string& out, std::string_view attackText) const {
    out += "{\"attack\":";
    AppendJsonString(out, attackText);
    out += jsonSettings;
}

} // namespace vostrimel::cli
