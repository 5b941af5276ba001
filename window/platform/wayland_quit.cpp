#include "window/platform/wayland_quit.hpp"

#include <QGuiApplication>

#ifdef Q_OS_LINUX
#include <dlfcn.h>
#include <qpa/qplatformnativeinterface.h>

struct wl_display;
#endif

namespace vostrimel {

void FinishWaylandReads() {
#ifdef Q_OS_LINUX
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
