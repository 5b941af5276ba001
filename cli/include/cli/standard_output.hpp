#pragma once

#include <string>
#include <string_view>

namespace vostrimel::cli {

/// Standard output for text in UTF-8, gathered in one large buffer and written
/// out a buffer at a time. Redirected or piped, it gets the bytes as they are,
/// the same on every platform ("\n" stays "\n" on Windows too). A Windows
/// console gets wide characters, which it shows right whatever its code page;
/// UTF-8 bytes would show "Ã¤" for "ä" under most code pages.
class StandardOutput {
public:
    StandardOutput();

    /// The buffer, for a caller that appends whole lines (each ending with
    /// "\n") to it itself and then calls WriteWhenFull.
    std::string& Buffer() { return buffer; }
    /// Writes the buffer out once it holds a buffer's worth; false once a
    /// write has failed, and nothing is written after that.
    bool WriteWhenFull() { return buffer.size() < FullSize || WriteOut(); }
    /// Appends `utf8` (whole lines) and writes out as WriteWhenFull does.
    bool Write(std::string_view utf8);
    /// Writes out what is buffered; false when that or an earlier write failed.
    bool Flush();
    /// Why a write failed, as an errno value: EPIPE when the reader has gone.
    int Error() const { return error; }

    /// How much is written at a time: large writes cost the system least.
    static constexpr std::size_t FullSize = 64 * 1024;

private:
    bool WriteOut();
    bool WriteToConsole();

    bool console = false;
    std::string buffer;
    int error = 0;
};

} // namespace vostrimel::cli
