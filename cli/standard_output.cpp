#include "cli/standard_output.hpp"

#include <cerrno>
#include <cstdio>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#endif

namespace vostrimel::cli {
namespace {

// Room beyond FullSize for the line that fills the buffer, so that appending
// it does not grow the buffer.
constexpr std::size_t LineRoom = 4 * 1024;

// errno for a failed write to standard output. Windows' C runtime reports a
// pipe whose reader has gone as EINVAL; the system's own code tells: Windows
// gives ERROR_NO_DATA, Wine ERROR_PIPE_NOT_CONNECTED.
int WriteError() {
#ifdef _WIN32
    const DWORD code = GetLastError();
    if (code == ERROR_NO_DATA || code == ERROR_BROKEN_PIPE || code == ERROR_PIPE_NOT_CONNECTED) {
        return EPIPE;
    }
#endif
    return errno != 0 ? errno : EIO;
}

} // namespace

StandardOutput::StandardOutput() {
    buffer.reserve(FullSize + LineRoom);
    // The buffer is ours: stdio would only copy it into its own.
    std::setvbuf(stdout, nullptr, _IONBF, 0);
#ifdef _WIN32
    DWORD mode = 0;
    console = GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode) != 0;
    if (!console) {
        _setmode(_fileno(stdout), _O_BINARY);
    }
#endif
}

bool StandardOutput::Write(std::string_view utf8) {
    if (error != 0) {
        return false;
    }
    buffer += utf8;
    return WriteWhenFull();
}

bool StandardOutput::Flush() {
    if (error != 0) {
        return false;
    }
    if (!WriteOut()) {
        return false;
    }
    errno = 0;
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
        error = WriteError();
        return false;
    }
    return true;
}

bool StandardOutput::WriteOut() {
    if (error != 0) {
        buffer.clear();
        return false;
    }
    if (console) {
        return WriteToConsole();
    }
    errno = 0;
    const bool written = std::fwrite(buffer.data(), 1, buffer.size(), stdout) == buffer.size();
    buffer.clear();
    if (!written) {
        error = WriteError();
    }
    return written;
}

bool StandardOutput::WriteToConsole() {
#ifdef _WIN32
    // Whole lines only reach here, so no character is split between writes.
    const int size = static_cast<int>(buffer.size());
    std::wstring wide(
        static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, 0, buffer.data(), size, nullptr, 0)),
        L'\0');
    MultiByteToWideChar(CP_UTF8, 0, buffer.data(), size, wide.data(),
                        static_cast<int>(wide.size()));
    buffer.clear();
    const HANDLE handle = GetStdHandle(STD_OUTPUT_HANDLE);
    for (std::size_t done = 0; done < wide.size();) {
        DWORD written = 0;
        if (!WriteConsoleW(handle, wide.data() + done, static_cast<DWORD>(wide.size() - done),
                           &written, nullptr) ||
            written == 0) {
            error = EIO;
            return false;
        }
        done += written;
    }
#endif
    return true;
}

} // namespace vostrimel::cli
