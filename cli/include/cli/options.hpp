#pragma once

// What the command line of vostrimel-attacks asks for. The values are read by
// small pure functions, so a table of cases tests them directly.

#include <vostrimel/word_tables.hpp>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace vostrimel::cli {

/// The most attacks one run makes: as many as the count's type holds. A run
/// takes the same memory at any count, and a reader stops it when it wants.
inline constexpr std::uint64_t MaxCount = std::numeric_limits<std::uint64_t>::max();

/// How each attack is written: a line of text, or a JSON object a line.
enum class OutputFormat { Text, Json };

/// The settings of one run; the defaults are the window's.
struct AttackOptions {
    std::uint64_t count = 1;
    WordLanguage language = WordLanguage::English;
    std::int16_t maxLength = 9;
    bool allowDoubles = false;
    std::optional<std::uint64_t> seed;
    OutputFormat format = OutputFormat::Text;
    /// Each attack ends with NUL, not with a newline.
    bool nullSeparated = false;
    /// No attack twice in the run.
    bool unique = false;
    /// The words file to draw from, in place of the built-in words of `language`.
    std::optional<std::string> wordsFile;
};

// Each Parse function takes an option's whole value or nothing: a value out of
// range is refused, never clamped (the window's ReadMaxLength, which clamps
// what its box holds, is another rule with its own name).

/// A whole number from 1 to MaxCount, digits only ("12"; not "+12", " 12", "1e3").
std::optional<std::uint64_t> ParseCount(std::string_view text);
/// "en" or "de".
std::optional<WordLanguage> ParseLanguage(std::string_view text);
/// A whole number from 3 to 9.
std::optional<std::int16_t> ParseMaxLength(std::string_view text);
/// Any whole number from 0 to 2^64 - 1, digits only.
std::optional<std::uint64_t> ParseSeed(std::string_view text);
/// "text" or "json".
std::optional<OutputFormat> ParseFormat(std::string_view text);

/// What to do after reading the command line.
struct CommandLine {
    enum class Action { Compose, Help, Version, PrintWords, Fail };
    Action action = Action::Compose;
    AttackOptions options;
    /// With PrintWords: whose built-in words to print.
    WordLanguage printWordsLanguage = WordLanguage::English;
    /// With Fail: the one line that says which option is wrong and what it accepts.
    std::string error;
};

/// Reads the options with getopt_long; call once per process.
CommandLine ReadCommandLine(int argc, char* argv[]);

/// The synopsis, "Usage: vostrimel-attacks [-n COUNT] ...", without a newline.
std::string_view UsageLine();
/// The text of --help: the synopsis, each option, what a seed promises.
std::string HelpText();

} // namespace vostrimel::cli
