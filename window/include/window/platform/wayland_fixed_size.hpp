#pragma once

#include <QObject>
#include <QSize>

QT_BEGIN_NAMESPACE
class QWidget;
QT_END_NAMESPACE

namespace vostrimel {

/// Keeps a fixed-size window running at its size on Wayland. A compositor
/// may configure the maximised or full-screen state at any time (its own
/// shortcuts, the client-side title bar), and ends a client whose next frame
/// does not have the size configured. So the window takes any size it is
/// given; once it has shown a screen-filling one, it asks to be normal again,
/// and takes its own size back, as it does after any other resize. (Window
/// managers on X11 and Windows keep a fixed-size window as it is, and need
/// no filter.)
class WaylandFixedSize : public QObject {
    Q_OBJECT
public:
    /// Whether the window needs the filter: on Wayland, with the Qt 6.4
    /// series that it was seen with (a newer Qt: the Wayland test tells).
    static bool Needed();

    /// A filter of the events of `window`, to be installed on it, keeping its
    /// present size; it goes with the window.
    explicit WaylandFixedSize(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool FillsTheScreen() const;
    void TakeTheStateBack();
    void TakeTheSizeBack();

    QWidget* window;
    QSize fixedSize;
};

} // namespace vostrimel
