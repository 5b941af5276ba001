#include "window/platform/x11_no_minimise.hpp"

#include <QEvent>
#include <QGuiApplication>
#include <QMetaObject>
#include <QWidget>

namespace vostrimel {

// Seen with openbox 3.6.1 (Debian 12) on Xvfb 21.1: it offers every dialog
// minimising (_NET_WM_ACTION_MINIMIZE and a title-bar button) and, by design,
// never lets the Motif hints that Qt sets take that away. On wherever the
// window is on X11, since any window manager may do the same; a window
// manager that offers no minimising never sends the state.
bool X11NoMinimise::Needed() {
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

X11NoMinimise::X11NoMinimise(QWidget* window) : QObject(window), window(window) {}

bool X11NoMinimise::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window && event->type() == QEvent::WindowStateChange && window->isMinimized()) {
        // After the change has been handled: a new state asked for within it
        // would be overwritten by it.
        QMetaObject::invokeMethod(window, &QWidget::showNormal, Qt::QueuedConnection);
    }
    return false;
}

} // namespace vostrimel
