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

#ifdef _WIN32
// errno for a failed write to standard output, from the system's own code:
// Windows gives ERROR_NO_DATA for a pipe whose reader has gone, Wine
// ERROR_PIPE_NOT_CONNECTED.
int WriteError() {
    switch (GetLastError()) {
    case ERROR_NO_DATA:
    case ERROR_BROKEN_PIPE:
    case ERROR_PIPE_NOT_CONNECTED:
        return EPIPE;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    default:
        return EIO;
    }
}

// Straight to the handle, as for a console: the C runtime turns a reader that
// has gone into EINVAL and does not keep the system's code for us to read.
bool WriteBytes(std::string_view bytes, int& error) {
    const HANDLE handle = GetStdHandle(STD_OUTPUT_HANDLE);
    for (std::size_t done = 0; done < bytes.size();) {
        DWORD written = 0;
        if (!WriteFile(handle, bytes.data() + done, static_cast<DWORD>(bytes.size() - done),
                       &written, nullptr)) {
            error = WriteError();
            return false;
        }
        done += written;
    }
    return true;
}
#else
bool WriteBytes(std::string_view bytes, int& error) {
    errno = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size()) {
        error = errno != 0 ? errno : EIO;
        return false;
    }
    return true;
}
#endif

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
        error = errno != 0 ? errno : EIO;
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
    const bool written = WriteBytes(buffer, error);
    buffer.clear();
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
