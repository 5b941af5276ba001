#pragma once

namespace vostrimel {

/// While it lives (from before QApplication until the window is shown), Qt's
/// messages wait, and a window system that cannot start ends the program with
/// status 1 and, instead of Qt's abort, one line that says why: no display
/// (no graphical session), or a platform that fails on this machine. A
/// platform that Qt does not know gets Qt's own messages. When it ends, the
/// messages that waited go on as they came, with their own categories.
class StartUpReport {
public:
    StartUpReport();
    ~StartUpReport();
    StartUpReport(const StartUpReport&) = delete;
    StartUpReport& operator=(const StartUpReport&) = delete;
};

} // namespace vostrimel
