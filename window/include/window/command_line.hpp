#pragma once

// The program's command line: its own options, --help, --help-all and
// --version, beside the ones that QApplication takes for itself (-platform,
// -style, -icon, ...).

#include <optional>

namespace vostrimel {

/// Answers --help, --help-all (which lists Qt's options too) and --version,
/// whatever else the command line holds, all without a display. The exit
/// status when the program ends here, or nothing when it goes on.
std::optional<int> AnswerHelpOrVersion(int argc, char* argv[]);

/// Once QApplication has taken its own options: refuses whatever is left
/// besides the program's name, with the usage and status 2, or gives nothing.
std::optional<int> RefuseOtherArguments();

} // namespace vostrimel
