#pragma once

// What the program does before it opens its window: answer its command line,
// and say plainly when there is no display to open a window on.

#include <optional>

namespace vostrimel {

/// Answers --help and --version, and refuses unknown options and arguments
/// (status 2, with the usage), all without a display; Qt's own options, such
/// as -platform and -style, are left to QApplication. The exit status when
/// the program ends here, or nothing when it goes on to its window.
std::optional<int> AnswerCommandLine(int argc, char* argv[]);

/// While it lives, a display that cannot be opened ends the program with one
/// line that says so and status 1, instead of Qt's abort; Qt's messages about
/// the platform are held back meanwhile, and passed on once a window can open.
class NoDisplayReport {
public:
    NoDisplayReport();
    ~NoDisplayReport();
    NoDisplayReport(const NoDisplayReport&) = delete;
    NoDisplayReport& operator=(const NoDisplayReport&) = delete;
};

} // namespace vostrimel
