#include "cli/attack_lines.hpp"

#include "cli/json_text.hpp"

#include <vostrimel/attack_composer.hpp>
#include <vostrimel/utf8.hpp>

#include <algorithm>
#include <stdexcept>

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

// Each entry of `table` as a JSON string between `before` and `after`.
std::vector<std::string> JsonMembers(const auto& table, std::string_view before,
                                     std::string_view after) {
    std::vector<std::string> members;
    for (const auto& entry : table) {
        std::string member(before);
        AppendJsonString(member, ToUtf8(entry));
        members.push_back(member.append(after));
    }
    return members;
}

} // namespace

AttackLines::AttackLines(const AttackOptions& options, std::uint64_t seed)
    : AttackLines(options, WordTables(options.language), seed) {}

AttackLines::AttackLines(const AttackOptions& options, WordTables tables, std::uint64_t seed)
    : tables(std::move(tables)), draw(seed), options(options),
      separator(options.nullSeparated ? '\0' : '\n'), drawnEntries(this->tables),
      jsonMembers{
          JsonMembers(this->tables.CasterWords(), ",\"caster\":", ""),
          JsonMembers(this->tables.OpeningWords(), ",\"opening\":", ",\"middle\":["),
          JsonMembers(this->tables.MiddleWords(), "", ""),
          JsonMembers(this->tables.ClosingWords(), "],\"closing\":", JsonSettings(options)),
      } {}

bool AttackLines::AppendNext(std::string& out) {
    const auto compose = [&] {
        if (options.format == OutputFormat::Json) {
            auto recorder = drawnEntries.Record(draw);
            return Compose(tables, options.maxLength, options.allowDoubles, recorder);
        }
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
    out += "{\"attack\":\"";
    // The text written straight out, as most attacks need no escape, and
    // read back from there.
    const std::size_t start = out.size();
    attack.AppendUtf8(out);
    const std::string_view written = std::string_view(out).substr(start);
    if (NeedsJsonEscape(written)) {
        text = written;
        out.resize(start - 1);
        AppendJsonString(out, text);
    } else {
        text.clear();
        out += '"';
    }
    const auto entries = drawnEntries.Read(
        text.empty() ? std::string_view(out).substr(start, written.size()) : text);
    if (!entries) {
        throw std::logic_error("vostrimel-attacks: an attack's entries cannot be read back");
    }
    const auto& [casters, openings, middleWords, closings] = jsonMembers;
    out += casters[entries->caster];
    out += openings[entries->opening];
    for (std::size_t i = 0; i < entries->middleWordCount; ++i) {
        if (i != 0) {
            out += ',';
        }
        out += middleWords[entries->middleWords[i]];
    }
    out += closings[entries->closing];
}

} // namespace vostrimel::cli
