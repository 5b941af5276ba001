/*
 * Turns argv into a CommandLine: an action, the settings for composing, or one error message.
 * getopt_long splits the arguments into option codes, a Parse function checks each value that has
 * a fixed form, and the first thing wrong ends the reading with a Fail result. TextOf supplies the
 * wording for messages and also tells the '?' case which kind of mistake getopt met. Conflicts
 * between options are judged after the loop, so their order on the command line does not matter.
 * The usage and help texts at the end repeat the options and limits by hand, so a new option or
 * range has to be changed there too.
 */
#include "cli/options.hpp"

#include "cli/quoted.hpp"

#include <array>
#include <charconv>
#include <getopt.h>
#include <string>
#include <system_error>

namespace vostrimel::cli {
namespace {

// The whole of `text` as a number of type T, or nothing: digits only (a minus
// too for a signed T), so no plus sign, no blanks, no base prefix and nothing
// after the last digit.
template <typename T>
std::optional<T> ReadWholeNumber(std::string_view text) {
    // from_chars reports an error for empty text and for a number that T cannot hold, so 40000 is
    // refused for an int16_t instead of wrapping round.
    T value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // Both checks are needed: "12x" reads as 12 without an error, and only `stop` short of `end`
    // shows the rest.
    if (error != std::errc{} || stop != end) {
        return std::nullopt;
    }
    return value;
}

// The option codes that getopt_long returns; the long-only ones lie above any character.
enum Code : int {
    Count = 'n',
    Language = 'l',
    MaxLength = 'm',
    Doubles = 'd',
    // The character '0', not the number 0: optopt is 0 for an unknown long option, and the two
    // must stay apart.
    Null = '0',
    Unique = 'u',
    Words = 'w',
    Seed = 256,
    Help,
    Version,
    Format,
    PrintWords
};

// The null flag pointers make getopt_long return the code in the last column, and the entry of
// zeros ends the table, so it has to stay last. Whether an option takes a value is said here, in
// ShortOptions and in TextOf, and the three must agree.
const std::array<option, 13> LongOptions = {{
    {"count", required_argument, nullptr, Count},
    {"language", required_argument, nullptr, Language},
    {"max-length", required_argument, nullptr, MaxLength},
    {"double-words", no_argument, nullptr, Doubles},
    {"seed", required_argument, nullptr, Seed},
    {"help", no_argument, nullptr, Help},
    {"version", no_argument, nullptr, Version},
    {"format", required_argument, nullptr, Format},
    {"null", no_argument, nullptr, Null},
    {"unique", no_argument, nullptr, Unique},
    {"words", required_argument, nullptr, Words},
    {"print-words", required_argument, nullptr, PrintWords},
    {nullptr, 0, nullptr, 0},
}};
// A colon marks a letter that takes a value. There is none at the front, so a missing value comes
// back as '?', which the reading loop handles, and not as ':'.
constexpr char ShortOptions[] = "n:l:m:d0uw:";

// How an option is named in a message, and what its value may be.
struct OptionText {
    // A view is enough here because the names are literals; `accepts` owns its text because the
    // one for --count is put together at run time.
    std::string_view names;
    std::string accepts; ///< empty for an option that takes no value
};

// The '?' case of ReadCommandLine relies on what is empty here: no names means an unknown option,
// names without `accepts` an option that takes no value. An option left out of this switch would
// be reported as unknown when its value is missing.
OptionText TextOf(int code) {
    switch (code) {
    case Count:
        return {"-n/--count", "a whole number from 1 to " + std::to_string(MaxCount)};
    case Language:
        return {"-l/--language", "en or de"};
    case MaxLength:
        return {"-m/--max-length", "a whole number from 3 to 9"};
    case Doubles:
        return {"-d/--double-words", ""};
    case Seed:
        return {"--seed", "a whole number from 0 to 18446744073709551615"};
    case Help:
        return {"--help", ""};
    case Version:
        return {"--version", ""};
    case Format:
        return {"--format", "text or json"};
    case Null:
        return {"-0/--null", ""};
    case Unique:
        return {"-u/--unique", ""};
    case Words:
        return {"-w/--words", "the name of a words file"};
    case PrintWords:
        return {"--print-words", "en or de"};
    default:
        return {"", ""};
    }
}

CommandLine Failure(std::string error) {
    // Starts from a fresh CommandLine, so settings read before the mistake are dropped.
    CommandLine result;
    result.action = CommandLine::Action::Fail;
    result.error = std::move(error);
    return result;
}

CommandLine BadValue(int code, std::string_view value) {
    // "-m 12" gives: -m/--max-length takes a whole number from 3 to 9, not '12'.
    const OptionText text = TextOf(code);
    return Failure(std::string(text.names) + " takes " + text.accepts + ", not " + Quoted(value));
}

// The short option that getopt refused as `byte`, as a whole character: getopt
// reads options byte by byte, so "-ä" comes as 0xC3 (and 0xA4 after it). The
// byte is the first that is no option in its cluster ("-dä"), which is
// argv[optind - 1] when the byte ended it, else argv[optind] still. No
// argument before it holds a byte above ASCII: no option takes one.
std::string UnknownShortOption(int argc, char* argv[], unsigned char byte) {
    // The argument before optind is tried first. For an ASCII byte it does not matter which of the
    // two matches, as the result is that one character either way; only a byte above ASCII needs
    // the right cluster.
    for (const int at : {optind - 1, optind}) {
        if (at < 1 || at >= argc || argv[at][0] != '-') {
            continue;
        }
        const std::string_view cluster(argv[at] + 1);
        const std::size_t start = cluster.find(static_cast<char>(byte));
        if (start == std::string_view::npos) {
            continue;
        }
        std::size_t end = start + 1;
        // Only a lead byte gathers the continuation bytes after it, four bytes in all at most. In
        // "-dä" the byte 0xC3 stands at 1 of the cluster, `end` moves from 2 to 3 over 0xA4, and
        // the result is "-ä".
        while (byte >= 0xC0 && end < cluster.size() && end - start < 4 &&
               (static_cast<unsigned char>(cluster[end]) & 0xC0) == 0x80) {
            ++end;
        }
        return std::string("-").append(cluster.substr(start, end - start));
    }
    // Neither argument holds the byte, so it is named alone; Quoted makes it printable if it is no
    // whole character.
    return std::string("-").append(1, static_cast<char>(byte));
}

} // namespace

std::optional<std::uint64_t> ParseCount(std::string_view text) {
    const auto count = ReadWholeNumber<std::uint64_t>(text);
    // Zero is refused here; a minus sign or a number beyond 64 bits has already failed in
    // ReadWholeNumber.
    if (!count || *count < 1) {
        return std::nullopt;
    }
    return count;
}

// Shared by --language and --print-words. The match is exact, so "EN" and an empty value are
// refused.
std::optional<WordLanguage> ParseLanguage(std::string_view text) {
    if (text == "en") {
        return WordLanguage::English;
    }
    if (text == "de") {
        return WordLanguage::German;
    }
    return std::nullopt;
}

std::optional<std::int16_t> ParseMaxLength(std::string_view text) {
    // Read as signed, so "-3" is a number and fails the range check, while "3.5" already fails as
    // no whole number.
    const auto length = ReadWholeNumber<std::int16_t>(text);
    if (!length || *length < 3 || *length > 9) {
        return std::nullopt;
    }
    return length;
}

// Zero is a valid seed, so callers must test whether the optional holds a value, not whether the
// number is zero.
std::optional<std::uint64_t> ParseSeed(std::string_view text) {
    return ReadWholeNumber<std::uint64_t>(text);
}

std::optional<OutputFormat> ParseFormat(std::string_view text) {
    if (text == "text") {
        return OutputFormat::Text;
    }
    if (text == "json") {
        return OutputFormat::Json;
    }
    return std::nullopt;
}

CommandLine ReadCommandLine(int argc, char* argv[]) {
    CommandLine result;
    AttackOptions& options = result.options;
#ifdef _WIN32
    // What Windows' own commands answer with their help.
    for (int i = 1; i < argc; ++i) {
        // Looked for before getopt runs, so it gives the help even beside a bad option.
        if (std::string_view(argv[i]) == "/?") {
            result.action = CommandLine::Action::Help;
            return result;
        }
    }
#endif
    opterr = 0; // the messages are ours: one line that says what the option takes
    int code = 0;
    // Kept apart from the language itself, so that "-l en" beside -w is refused too, although en
    // is the default.
    bool languageGiven = false;
    // A repeated option overwrites the earlier value: "-n 2 -n 5" gives 5.
    while ((code = getopt_long(argc, argv, ShortOptions, LongOptions.data(), nullptr)) != -1) {
        // optarg is null for an option without a value, and a string_view must not be made from a
        // null pointer.
        const std::string_view value = optarg != nullptr ? optarg : "";
        switch (code) {
        case Count:
            if (const auto count = ParseCount(value)) {
                options.count = *count;
            } else {
                return BadValue(code, value);
            }
            break;
        case Language:
            if (const auto language = ParseLanguage(value)) {
                options.language = *language;
                languageGiven = true;
            } else {
                return BadValue(code, value);
            }
            break;
        case MaxLength:
            if (const auto length = ParseMaxLength(value)) {
                options.maxLength = *length;
            } else {
                return BadValue(code, value);
            }
            break;
        case Doubles:
            options.allowDoubles = true;
            break;
        case Seed:
            if (const auto seed = ParseSeed(value)) {
                options.seed = *seed;
            } else {
                return BadValue(code, value);
            }
            break;
        case Format:
            if (const auto format = ParseFormat(value)) {
                options.format = *format;
            } else {
                return BadValue(code, value);
            }
            break;
        case Null:
            options.nullSeparated = true;
            break;
        case Unique:
            options.unique = true;
            break;
        case Words:
            // An empty name is refused here, with the option named in the message, before anything
            // tries to open it.
            if (value.empty()) {
                return BadValue(code, value);
            }
            options.wordsFile = std::string(value);
            break;
        case PrintWords:
            if (const auto language = ParseLanguage(value)) {
                // Takes over only from Compose, so --help or --version wins over --print-words in
                // either order. The language is checked all the same, and with the option given
                // twice the last one counts.
                if (result.action == CommandLine::Action::Compose) {
                    result.action = CommandLine::Action::PrintWords;
                }
                result.printWordsLanguage = *language;
            } else {
                return BadValue(code, value);
            }
            break;
        // --help and --version answer once the whole command line has been
        // read: an argument or a bad option beside them still fails.
        case Help:
            // Version is not replaced here, nor Help in the case below, so of --help and --version
            // the first one given is answered.
            if (result.action == CommandLine::Action::Compose ||
                result.action == CommandLine::Action::PrintWords) {
                result.action = CommandLine::Action::Help;
            }
            break;
        case Version:
            if (result.action == CommandLine::Action::Compose ||
                result.action == CommandLine::Action::PrintWords) {
                result.action = CommandLine::Action::Version;
            }
            break;
        case '?': {
            // An unknown option, a missing value or a value given to an option
            // that takes none. optopt names the option (0 for an unknown long
            // one), and whether that option takes a value tells the rest.
            const OptionText text = TextOf(optopt);
            // For "--foo" optopt is 0 and getopt has already stepped past the argument, so it is
            // argv[optind - 1]. An unknown letter comes in optopt and is looked up in its cluster.
            if (text.names.empty()) {
                const std::string spelled =
                    optopt != 0 ? UnknownShortOption(argc, argv, static_cast<unsigned char>(optopt))
                                : argv[optind - 1];
                return Failure("unknown option " + Quoted(spelled));
            }
            // A known option that takes no value can only have been given one, as in "--help=x".
            if (text.accepts.empty()) {
                return Failure(std::string(text.names) + " takes no value");
            }
            // What remains is an option at the end of the line without its value, such as a last
            // "-n".
            return Failure(std::string(text.names) + " needs a value: " + text.accepts);
        }
        default:
            return Failure("unknown option");
        }
    }
    // getopt stops with optind at the first argument that belongs to no option. The program takes
    // none, so that one is named and the rest are not looked at.
    if (optind < argc) {
        return Failure("unexpected argument " + Quoted(argv[optind]));
    }
    // Like a stray argument, this fails even when --help or --version was given.
    if (languageGiven && options.wordsFile) {
        return Failure("-l/--language and -w/--words do not go together: the words file holds "
                       "the words");
    }
    return result;
}

std::string_view UsageLine() {
    // Ends without a newline: main adds its own after it, and HelpText goes on with one.
    return "Usage: vostrimel-attacks [-n COUNT] [-l en|de | -w FILE] [-m 3..9] [-d] [-u] [-0]\n"
           "                         [--format text|json] [--seed N]\n"
           "       vostrimel-attacks --print-words en|de";
}

std::string HelpText() {
    // The raw string opens with the newline that ends the usage line. It is split in two so that
    // the limit for --count comes from MaxCount; the other numbers, such as the 23 characters of
    // MaxEntryCharacters, are plain text and must be kept in step by hand.
    return std::string(UsageLine()) + R"(
Makes up names of special attacks, one a line, in UTF-8.

  -n, --count COUNT       how many attacks, 1 to )" +
           std::to_string(MaxCount) + R"(
                          (default 1)
  -l, --language en|de    English or German words (default en)
  -m, --max-length 3..9   the most entries after the caster's name (default 9)
  -d, --double-words      let a middle word occur more than once
  -w, --words FILE        draw from the words of FILE, not from the built-in
                          ones: a UTF-8 text file of four sections,
                          [casters], [openings], [middle words], [closings],
                          of 1 to 255 entries each, one entry a line and of
                          at most 23 characters; blank lines and lines that
                          start with # are skipped; an entry that ends with
                          - joins the next word
      --print-words en|de
                          print the built-in English or German words as such
                          a file, to start one's own from, and exit
  -u, --unique            print no attack twice: memory grows with the count
                          (about 80 bytes an attack); stops with status 1
                          when the words and settings give no more new ones
      --format text|json  each attack as a line of text (the default), or as
                          a JSON object a line (JSON Lines) with the attack,
                          its caster, opening, middle words and closing, and
                          the settings; --seed 14 -m 4 gives
                          {"attack":"Mirai Dragon Bamboo Spin Attack",
                          "caster":"Mirai","opening":"Dragon",
                          "middle":["Bamboo"],"closing":"Spin Attack",
                          "language":"en","maxLength":4,
                          "doubleWords":false,"seed":14} on one line
  -0, --null              end each attack with NUL, not a newline, for
                          xargs -0
      --seed N            draw from N, 0 to 18446744073709551615, not from a
                          seed the system picks: the same seed and options
                          give the same attacks in the same order on every
                          platform and build of this version. Without a seed
                          every run differs. A seed makes runs repeatable,
                          not secret.
      --help              show this help and exit
      --version           show the version and exit

Exit status: 0 when every attack was written, 1 when writing failed or
--unique found no more new attacks, 2 for a bad option or words file, 141
when the reader of a pipe has gone.
)";
}

} // namespace vostrimel::cli
