#include "window/platform/wayland_quit.hpp"

#include <QGuiApplication>

#ifdef Q_OS_LINUX
#include <dlfcn.h>
#include <qpa/qplatformnativeinterface.h>

struct wl_display;
#endif

namespace vostrimel {

// Seen with Qt 6.4.2's Wayland plugin and libwayland-client 1.21 (Debian 12),
// on for the Qt 6.4 series; the Wayland test's repeated quits tell whether a
// newer Qt still needs it.
void FinishWaylandReads() {
#if defined(Q_OS_LINUX) && QT_VERSION < QT_VERSION_CHECK(6, 5, 0)
    if (QGuiApplication::platformName() != QLatin1String("wayland")) {
        return;
    }
    auto* display = static_cast<wl_display*>(
        QGuiApplication::platformNativeInterface()->nativeResourceForIntegration(
            QByteArrayLiteral("wl_display")));
    // libwayland-client came with Qt's Wayland plugin: it is found, not
    // loaded, so that the program needs no Wayland library of its own.
    void* library = dlopen("libwayland-client.so.0", RTLD_LAZY | RTLD_NOLOAD);
    if (library == nullptr) {
        return;
    }
    using RoundTrip = int (*)(wl_display*);
    const auto roundTrip = reinterpret_cast<RoundTrip>(dlsym(library, "wl_display_roundtrip"));
    if (display != nullptr && roundTrip != nullptr) {
        roundTrip(display);
    }
    dlclose(library);
#endif
}

} // namespace vostrimel
