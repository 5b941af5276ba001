#include "window/platform/wayland_fixed_size.hpp"

#include <QEvent>
#include <QGuiApplication>
#include <QMetaObject>
#include <QWidget>
#include <QWindow>

namespace vostrimel {
namespace {

// The states that a fixed-size window cannot take.
constexpr Qt::WindowStates ScreenFilling = Qt::WindowMaximized | Qt::WindowFullScreen;

} // namespace

bool WaylandFixedSize::Needed() {
    return QT_VERSION < QT_VERSION_CHECK(6, 5, 0) &&
           QGuiApplication::platformName() == QLatin1String("wayland");
}

WaylandFixedSize::WaylandFixedSize(QWidget* window)
    : QObject(window), window(window), fixedSize(window->size()) {
    // Seen with Qt 6.4.2's Wayland plugin and weston 10.0.1 (Debian 12):
    // Qt fits every size a compositor configures into the window's limits
    // before it answers, and a compositor ends a client whose next frame does
    // not have the size of the maximised or full-screen state it configured
    // (weston: "xdg_surface geometry (315 x 157) does not match the configured
    // maximized state (700 x 418)"). It may configure one at any time, from
    // its own shortcuts too, before the window hears of the state. So here
    // the window has no upper limit, takes any size it is given, and takes its
    // own back (below) as soon as the compositor lets it.
    window->setMinimumSize(fixedSize);
    window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

bool WaylandFixedSize::FillsTheScreen() const {
    return window->windowHandle() != nullptr &&
           (window->windowHandle()->windowStates() & ScreenFilling);
}

bool WaylandFixedSize::eventFilter(QObject* watched, QEvent* event) {
    if (watched != window) {
        return false;
    }
    const bool filling = FillsTheScreen();
    switch (event->type()) {
    case QEvent::Resize:
        if (!filling && window->size() != fixedSize) {
            // Normal, tiled or being resized, a window may be smaller than
            // the size configured: it takes its own at once.
            QMetaObject::invokeMethod(this, &WaylandFixedSize::TakeTheSizeBack,
                                      Qt::QueuedConnection);
        } else if (filling && window->size() != fixedSize) {
            window->update(); // the frame after which the state is taken back
        }
        break;
    case QEvent::UpdateRequest:
        // Once a frame of the size the compositor gave has been shown, the
        // compositor takes the state back; a request before would go unheard.
        // The frame is painted when the window handles this event, after us.
        if (filling && window->size() != fixedSize) {
            QMetaObject::invokeMethod(this, &WaylandFixedSize::TakeTheStateBack,
                                      Qt::QueuedConnection);
        }
        break;
    default:
        break;
    }
    return false;
}

void WaylandFixedSize::TakeTheSizeBack() {
    if (!FillsTheScreen() && window->size() != fixedSize) {
        window->resize(fixedSize);
    }
}

void WaylandFixedSize::TakeTheStateBack() {
    if (FillsTheScreen() && window->size() != fixedSize) {
        window->windowHandle()->setWindowStates(window->windowHandle()->windowStates() &
                                                ~ScreenFilling);
    }
}

} // namespace vostrimel
