#include "window/wayland_fixed_size.hpp"

#include <QEvent>
#include <QMetaObject>
#include <QWidget>
#include <QWindow>

namespace vostrimel {
namespace {

// The states that a fixed-size window cannot take.
constexpr Qt::WindowStates ScreenFilling = Qt::WindowMaximized | Qt::WindowFullScreen;

} // namespace

WaylandFixedSize::WaylandFixedSize(QWidget* window)
    : QObject(window), window(window), fixedSize(window->size()) {}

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
    case QEvent::WindowStateChange:
        if (filling) {
            window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        }
        break;
    case QEvent::Resize:
        if (!filling && window->maximumSize() != fixedSize) {
            window->setFixedSize(fixedSize);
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

void WaylandFixedSize::TakeTheStateBack() {
    if (FillsTheScreen() && window->size() != fixedSize) {
        window->windowHandle()->setWindowStates(window->windowHandle()->windowStates() &
                                                ~ScreenFilling);
    }
}

} // namespace vostrimel
