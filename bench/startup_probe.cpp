// Starts a program and measures the time until X maps its window with the
// given title, and the program's peak resident memory by then.
// Usage: startup_probe TITLE PROGRAM [ARG...]   prints "MILLISECONDS KIB"
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <signal.h>
#include <string>
#include <sys/select.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

long PeakResidentKib(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::stol(line.substr(6));
        }
    }
    return -1;
}

bool HasTitle(Display* display, Window window, const char* title) {
    char* name = nullptr;
    const bool same =
        XFetchName(display, window, &name) != 0 && name != nullptr && std::strcmp(name, title) == 0;
    XFree(name);
    return same;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s TITLE PROGRAM [ARG...]\n", argv[0]);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "no X display\n");
        return 2;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execv(argv[2], argv + 2);
        _exit(127);
    }
    const int connection = ConnectionNumber(display);
    double milliseconds = -1;
    while (milliseconds < 0) {
        if (XPending(display) == 0) {
            fd_set readable;
            FD_ZERO(&readable);
            FD_SET(connection, &readable);
            timeval timeout{20, 0};
            if (select(connection + 1, &readable, nullptr, nullptr, &timeout) <= 0) {
                break;
            }
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == MapNotify && HasTitle(display, event.xmap.window, argv[1])) {
            const auto mapped = std::chrono::steady_clock::now();
            milliseconds = std::chrono::duration<double, std::milli>(mapped - start).count();
        }
    }
    // Let the first paint happen before reading the peak.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const long peak = PeakResidentKib(child);
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    XCloseDisplay(display);
    if (milliseconds < 0) {
        std::fprintf(stderr, "no window titled '%s' was mapped\n", argv[1]);
        return 1;
    }
    std::printf("%.2f %ld\n", milliseconds, peak);
    return 0;
}
