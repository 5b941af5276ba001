// vostrimel-attacks: names of special attacks on the command line, one a
// line, as a copy from the window gives them (without break spaces).
#include "cli/attack_lines.hpp"
#include "cli/options.hpp"
#include "cli/quoted.hpp"
#include "cli/standard_output.hpp"
#include "cli/word_file.hpp"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <variant>

namespace {

using vostrimel::cli::StandardOutput;

// What a shell reports for a program ended by SIGPIPE; given too when
// SIGPIPE is ignored and the write fails with EPIPE instead, so that the
// status is the same either way.
constexpr int ReaderGoneStatus = 128 + 13;

// A seed for a run without --seed: the system's entropy, with the clock mixed
// in for a system whose entropy source is missing. One seed a run, so that the
// draws of a run come from one generator, not from a clock read per draw.
std::uint64_t FreshSeed() {
    auto seed =
        static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    try {
        std::random_device entropy;
        seed ^= std::uint64_t{entropy()} << 32 ^ entropy();
    } catch (const std::exception&) {
        // no entropy source: the clock alone
    }
    return seed;
}

// The status for a words file that cannot be used, after its one line on
// standard error, as for a bad option.
constexpr int BadWordsStatus = 2;

void SayAboutWords(const std::string& fileName, std::string_view problem) {
    std::fprintf(stderr, "vostrimel-attacks: %s: %.*s\n", vostrimel::cli::Quoted(fileName).c_str(),
                 static_cast<int>(problem.size()), problem.data());
}

void SayAboutWords(const std::string& fileName, const vostrimel::cli::WordFileError& error) {
    SayAboutWords(fileName, "line " + std::to_string(error.line) + ": " + error.message);
}

// The tables of the words file that `options` names, read whole before
// anything is printed, or nothing after saying what is wrong with it.
std::optional<vostrimel::WordTables> ReadWordTables(const vostrimel::cli::AttackOptions& options) {
    const std::string& fileName = *options.wordsFile;
    std::ifstream in(fileName, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (!in || in.bad()) {
        SayAboutWords(fileName, std::string("cannot read it: ") + std::strerror(errno));
        return std::nullopt;
    }
    auto read = vostrimel::cli::ReadWordFile(bytes.str());
    if (const auto* error = std::get_if<vostrimel::cli::WordFileError>(&read)) {
        SayAboutWords(fileName, *error);
        return std::nullopt;
    }
    const auto& file = std::get<vostrimel::cli::WordFile>(read);
    if (const auto unusable =
            vostrimel::cli::UnusableTables(file, options.maxLength, options.allowDoubles)) {
        SayAboutWords(fileName, *unusable);
        return std::nullopt;
    }
    try {
        return vostrimel::WordTables(vostrimel::cli::ToWordLists(file));
    } catch (const std::exception& error) {
        SayAboutWords(fileName, error.what());
        return std::nullopt;
    }
}

// Writes the attacks; the status when they could not all be made, else nothing.
std::optional<int> WriteAttacks(const vostrimel::cli::AttackOptions& options,
                                StandardOutput& output) {
    const std::uint64_t seed = options.seed ? *options.seed : FreshSeed();
    std::optional<vostrimel::cli::AttackLines> lines;
    if (options.wordsFile) {
        auto tables = ReadWordTables(options);
        if (!tables) {
            return BadWordsStatus;
        }
        lines.emplace(options, std::move(*tables), seed);
    } else {
        lines.emplace(options, seed);
    }
    bool written = true;
    for (std::uint64_t i = 0; i < options.count && written; ++i) {
        try {
            if (!lines->AppendNext(output.Buffer())) {
                output.Flush();
                const std::size_t found = lines->UniqueCount();
                const std::string message =
                    "only " + std::to_string(found) + " different attacks found: the last " +
                    std::to_string(
                        std::max<std::uint64_t>(vostrimel::cli::AttackLines::GiveUpDraws, found)) +
                    " draws in a row gave none that was new, so these words and settings give "
                    "no more";
                std::fprintf(stderr, "vostrimel-attacks: %s\n", message.c_str());
                return 1;
            }
        } catch (const std::invalid_argument&) {
            if (!options.wordsFile) {
                throw; // the built-in words always leave one
            }
            // Tables that passed UnusableTables still leave the composer no
            // word once in a while when few of their words fit.
            output.Flush();
            SayAboutWords(*options.wordsFile,
                          "the words left no word to draw for attack " + std::to_string(i + 1) +
                              ": too few middle words that occur in no other, or closing "
                              "words that occur in the attack");
            return BadWordsStatus;
        }
        written = output.WriteWhenFull();
    }
    return std::nullopt;
}

// The exit status once everything is written, or why not.
int Finish(StandardOutput& output) {
    if (output.Flush()) {
        return 0;
    }
    if (output.Error() == EPIPE) {
        return ReaderGoneStatus; // the reader has all it wanted: nothing to say
    }
    std::fprintf(stderr, "vostrimel-attacks: cannot write to standard output: %s\n",
                 std::strerror(output.Error()));
    return 1;
}

} // namespace

int main(int argc, char* argv[]) {
    using Action = vostrimel::cli::CommandLine::Action;
    const vostrimel::cli::CommandLine commandLine = vostrimel::cli::ReadCommandLine(argc, argv);
    if (commandLine.action == Action::Fail) {
        const std::string_view usage = vostrimel::cli::UsageLine();
        std::fprintf(stderr,
                     "vostrimel-attacks: %s\n%.*s\n"
                     "Try 'vostrimel-attacks --help' for more information.\n",
                     commandLine.error.c_str(), static_cast<int>(usage.size()), usage.data());
        return 2;
    }
    StandardOutput output;
    switch (commandLine.action) {
    case Action::Help:
        output.Write(vostrimel::cli::HelpText());
        break;
    case Action::Version:
        output.Write("vostrimel-attacks " VOSTRIMEL_VERSION "\n");
        break;
    case Action::PrintWords: {
        const vostrimel::WordTables tables(commandLine.printWordsLanguage);
        output.Write(vostrimel::cli::WordFileText(
            tables.Entries(), commandLine.printWordsLanguage == vostrimel::WordLanguage::German
                                  ? "The built-in German words of vostrimel-attacks"
                                  : "The built-in English words of vostrimel-attacks"));
        break;
    }
    default:
        if (const auto status = WriteAttacks(commandLine.options, output)) {
            const int written = Finish(output);
            return written != 0 ? written : *status;
        }
        break;
    }
    return Finish(output);
}
