#pragma once

#include <QObject>
#include <QSize>

QT_BEGIN_NAMESPACE
class QWidget;
QT_END_NAMESPACE

namespace vostrimel {

/// Keeps a fixed-size window running at its size on Wayland. Its client-side
/// title bar offers maximise and full screen even to a fixed-size window, and
/// a compositor that has configured the maximised state ends a client whose
/// size then does not match. So while such a request is on its way the window
/// may take the size it is given; once it has shown it, it asks to be normal
/// again, and takes its own size back. (Window managers on X11 and Windows
/// keep a fixed-size window as it is, and need no filter.)
class WaylandFixedSize : public QObject {
    Q_OBJECT
public:
    /// A filter of the events of `window`, to be installed on it, keeping its
    /// present size; it goes with the window.
    explicit WaylandFixedSize(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool FillsTheScreen() const;
    void TakeTheStateBack();

    QWidget* window;
    QSize fixedSize;
};

} // namespace vostrimel
