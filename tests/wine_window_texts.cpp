// Prints the texts of a window's controls under Wine, for the Windows test
// to read what a page of the installer shows: one control a line, its class,
// a tab, its text (line breaks as \n). The window is found by its title.
// Usage: wine_window_texts.exe TITLE
#include <string>
#include <windows.h>

namespace {

std::string Utf8(const std::wstring& text) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size,
                        nullptr, nullptr);
    return bytes;
}

// A control of another process answers WM_GETTEXT; GetWindowText would not ask it.
std::wstring TextOf(HWND window) {
    const auto length = SendMessageW(window, WM_GETTEXTLENGTH, 0, 0);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const auto copied =
        SendMessageW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(copied));
    std::wstring shown;
    for (const wchar_t c : text) {
        if (c == L'\n') {
            shown += L"\\n";
        } else if (c != L'\r') {
            shown += c;
        }
    }
    return shown;
}

BOOL CALLBACK PrintControl(HWND control, LPARAM output) {
    wchar_t name[64] = {};
    GetClassNameW(control, name, 64);
    const std::string line = Utf8(std::wstring(name) + L"\t" + TextOf(control) + L"\n");
    DWORD written = 0;
    WriteFile(reinterpret_cast<HANDLE>(output), line.data(), static_cast<DWORD>(line.size()),
              &written, nullptr);
    return TRUE;
}

} // namespace

int wmain(int argc, wchar_t* argv[]) {
    if (argc != 2) {
        return 2;
    }
    const HWND window = FindWindowW(nullptr, argv[1]);
    if (window == nullptr) {
        return 1;
    }
    EnumChildWindows(window, PrintControl,
                     reinterpret_cast<LPARAM>(GetStdHandle(STD_OUTPUT_HANDLE)));
    return 0;
}
