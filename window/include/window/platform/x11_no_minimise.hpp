#pragma once

#include <QObject>

QT_BEGIN_NAMESPACE
class QWidget;
QT_END_NAMESPACE

namespace vostrimel {

/// Keeps a window that has no minimise button of its own from staying
/// minimised on X11: a window manager may minimise it anyway, and without a
/// panel a minimised window is hard to get back. The window shows itself
/// again at once.
class X11NoMinimise : public QObject {
    Q_OBJECT
public:
    /// Whether a window needs the filter: on X11.
    static bool Needed();

    /// A filter of the events of `window`, to be installed on it; it goes with the window.
    explicit X11NoMinimise(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window;
};

} // namespace vostrimel
