// vostrimel-attacks: names of special attacks on the command line, one a
// line, as a copy from the window gives them (without break spaces).
#include "cli/attack_lines.hpp"
#include "cli/options.hpp"
#include "cli/standard_output.hpp"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <random>
#include <string>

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

void WriteAttacks(const vostrimel::cli::AttackOptions& options, StandardOutput& output) {
    vostrimel::cli::AttackLines lines(options, options.seed ? *options.seed : FreshSeed());
    bool written = true;
    for (std::uint64_t i = 0; i < options.count && written; ++i) {
        lines.AppendNext(output.Buffer());
        written = output.WriteWhenFull();
    }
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
    default:
        WriteAttacks(commandLine.options, output);
        break;
    }
    return Finish(output);
}
