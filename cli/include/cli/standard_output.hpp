#pragma once

#include <string>
#include <string_view>

namespace vostrimel::cli {

/// Standard output for text in UTF-8. Redirected or piped, it gets the bytes
/// as they are, the same on every platform ("\n" stays "\n" on Windows too).
/// A Windows console gets wide characters, which it shows right whatever its
/// code page; UTF-8 bytes would show "Ã¤" for "ä" under most code pages.
class StandardOutput {
public:
    StandardOutput();

    /// Writes `utf8` (whole lines, each ending with "\n"); false once a write
    /// has failed, and nothing is written after that.
    bool Write(std::string_view utf8);
    /// Writes out what is buffered; false when that or an earlier write failed.
    bool Flush();
    /// Why a write failed, as an errno value: EPIPE when the reader has gone.
    int Error() const { return error; }

private:
    bool WriteToConsole();

    bool console = false;
    std::string pending; ///< UTF-8 not yet given to the console
    int error = 0;
};

} // namespace vostrimel::cli
