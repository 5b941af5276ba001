// Prints the running processes of a program, for the Windows test to tell
// who started one: one line a process, its id, a tab, the id of the process
// that started it. Ends with 1 when none runs.
// Usage: wine_processes.exe NAME.exe
#include <string>
#include <windows.h>

// After windows.h, whose types it uses.
#include <tlhelp32.h>

int wmain(int argc, wchar_t* argv[]) {
    if (argc != 2) {
        return 2;
    }
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    PROCESSENTRY32W entry = {};
    entry.dwSize = sizeof entry;
    bool found = false;
    for (BOOL more = Process32FirstW(snapshot, &entry); more;
         more = Process32NextW(snapshot, &entry)) {
        if (lstrcmpiW(entry.szExeFile, argv[1]) != 0) {
            continue;
        }
        found = true;
        const std::string line = std::to_string(entry.th32ProcessID) + "\t" +
                                 std::to_string(entry.th32ParentProcessID) + "\n";
        DWORD written = 0;
        WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), line.data(), static_cast<DWORD>(line.size()),
                  &written, nullptr);
    }
    CloseHandle(snapshot);
    return found ? 0 : 1;
}
